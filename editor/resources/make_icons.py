#!/usr/bin/env python3
"""Writes the editor's toolbar icons and window icon as 24 x 24 SVG files into icons/.

The artwork is drawn on a 24-unit grid with whole and half units so it stays crisp when Qt renders
it at any device pixel ratio. Run it again after changing a drawing; the SVG files are committed.
"""
import os

INK = "#2f3b4c"      # outlines
BLUE = "#3f7fcf"
LIGHT = "#dbe8f7"
PAPER = "#ffffff"
RED = "#d0453a"
GREEN = "#3f9f5a"
AMBER = "#e9a23b"
GREY = "#9aa6b5"

def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" '
            'fill="none" stroke-linecap="round" stroke-linejoin="round">\n' + body + '</svg>\n')

def page(x=5.5, y=2.5, w=13, h=19, fold=4, fill=PAPER):
    return (f'<path d="M{x} {y}h{w-fold}l{fold} {fold}v{h-fold}h-{w}z" fill="{fill}" stroke="{INK}"/>'
            f'<path d="M{x+w-fold} {y}v{fold}h{fold}" stroke="{INK}"/>\n')

def floppy():
    return (f'<path d="M3.5 3.5h14l3 3v14h-17z" fill="{BLUE}" stroke="{INK}"/>'
            f'<rect x="7.5" y="3.5" width="8" height="5" fill="{LIGHT}" stroke="{INK}"/>'
            f'<rect x="6.5" y="12.5" width="11" height="8" fill="{PAPER}" stroke="{INK}"/>\n')

def arrow_right(x, y, color=GREEN):
    return f'<path d="M{x} {y}h6m-2.5 -2.5l2.5 2.5l-2.5 2.5" stroke="{color}" stroke-width="2"/>\n'

ICONS = {
    "xopen": (f'<path d="M2.5 6.5v13h17l2-9h-15l-2 9" fill="{LIGHT}" stroke="{INK}"/>'
              f'<path d="M2.5 6.5v-2h6l2 2h7v4" fill="{AMBER}" stroke="{INK}"/>\n'),
    "xsave": floppy(),
    "xempty": (f'<path d="M6.5 7.5h11l-1 13h-9z" fill="{LIGHT}" stroke="{INK}"/>'
               f'<path d="M4.5 7.5h15M9.5 7.5v-3h5v3M10.5 10.5v7M13.5 10.5v7" stroke="{INK}"/>\n'),
    "xselect": (f'<path d="M6.5 3.5v15l4-4l3 6l2.5-1.2l-3-6h5.5z" fill="{PAPER}" stroke="{INK}"/>\n'),
    "xzoom": (f'<circle cx="10" cy="10" r="6.5" fill="{LIGHT}" stroke="{INK}"/>'
              f'<path d="M14.8 14.8l5.7 5.7" stroke="{INK}" stroke-width="2.5"/>'
              f'<path d="M7 10h6M10 7v6" stroke="{BLUE}" stroke-width="1.5"/>\n'),
    "xbox": f'<rect x="3.5" y="5.5" width="17" height="13" fill="{LIGHT}" stroke="{INK}" stroke-width="1.5"/>\n',
    "xcircle": f'<ellipse cx="12" cy="12" rx="8.5" ry="7" fill="{LIGHT}" stroke="{INK}" stroke-width="1.5"/>\n',
    "xline": (f'<path d="M4 20L20 4" stroke="{INK}" stroke-width="2"/>'
              f'<rect x="2.5" y="18.5" width="3" height="3" fill="{BLUE}"/><rect x="18.5" y="2.5" width="3" height="3" fill="{BLUE}"/>\n'),
    "xobject": (f'<rect x="3.5" y="4.5" width="17" height="15" fill="{LIGHT}" stroke="{INK}"/>'
                f'<path d="M3.5 17.5l5-6l4 4l3-3l5 5" fill="{GREEN}" stroke="{INK}"/>'
                f'<circle cx="15.5" cy="8.5" r="1.8" fill="{AMBER}"/>\n'),
    "xduplicate": (f'<rect x="3.5" y="3.5" width="11" height="13" fill="{LIGHT}" stroke="{INK}"/>'
                   f'<rect x="9.5" y="7.5" width="11" height="13" fill="{PAPER}" stroke="{INK}"/>'
                   f'<path d="M12 12h6M12 15h6M12 18h4" stroke="{GREY}"/>\n'),
    "xxprint": (f'<rect x="6.5" y="2.5" width="11" height="7" fill="{PAPER}" stroke="{INK}"/>'
                f'<rect x="2.5" y="9.5" width="19" height="8" rx="1.5" fill="{GREY}" stroke="{INK}"/>'
                f'<rect x="6.5" y="14.5" width="11" height="7" fill="{PAPER}" stroke="{INK}"/>'
                f'<circle cx="18.5" cy="12.5" r="1" fill="{GREEN}"/>\n'),
    "xsettings": (f'<circle cx="12" cy="12" r="6.5" fill="{GREY}" stroke="{INK}"/>'
                  f'<path d="M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3M5.3 5.3l2.1 2.1M16.6 16.6l2.1 2.1M5.3 18.7l2.1-2.1M16.6 7.4l2.1-2.1" stroke="{INK}" stroke-width="2.5"/>'
                  f'<circle cx="12" cy="12" r="2.5" fill="{PAPER}" stroke="{INK}"/>\n'),
    "xhelp": (f'<circle cx="12" cy="12" r="9.5" fill="{BLUE}" stroke="{INK}"/>'
              f'<path d="M9 9.5a3 3 0 1 1 4.2 2.7c-.8.4-1.2 1-1.2 1.8v.5" stroke="{PAPER}" stroke-width="2"/>'
              f'<circle cx="12" cy="17.5" r="1.2" fill="{PAPER}"/>\n'),
    "xdelete": (f'<path d="M5 5l14 14M19 5L5 19" stroke="{RED}" stroke-width="3.5"/>\n'),
    "xfont": (f'<path d="M4.5 20.5l6-17h3l6 17M7.5 14.5h9" stroke="{INK}" stroke-width="2"/>\n'),
    "xtext": (f'<rect x="3.5" y="4.5" width="17" height="15" fill="{PAPER}" stroke="{INK}"/>'
              f'<path d="M7 8h10M12 8v9" stroke="{INK}" stroke-width="2"/>\n'),
    "xgrid": (f'<rect x="3.5" y="3.5" width="17" height="17" fill="{PAPER}" stroke="{INK}"/>'
              f'<path d="M9.5 3.5v17M14.5 3.5v17M3.5 9.5h17M3.5 14.5h17" stroke="{GREY}"/>\n'),
    "xsnap": (f'<path d="M4 4h.01M12 4h.01M20 4h.01M4 12h.01M20 12h.01M4 20h.01M12 20h.01M20 20h.01" stroke="{GREY}" stroke-width="2.5"/>'
              f'<path d="M8.5 6.5v5a3.5 3.5 0 0 0 7 0v-5" stroke="{RED}" stroke-width="3"/>'
              f'<circle cx="12" cy="12" r="1.5" fill="{INK}"/>\n'),
    "xundo": (f'<path d="M8 5.5L3.5 10L8 14.5" stroke="{INK}" stroke-width="2"/>'
              f'<path d="M4 10h9.5a6 6 0 0 1 0 12H9" stroke="{INK}" stroke-width="2"/>\n'),
    "xredo": (f'<path d="M16 5.5l4.5 4.5L16 14.5" stroke="{INK}" stroke-width="2"/>'
              f'<path d="M20 10h-9.5a6 6 0 0 0 0 12H15" stroke="{INK}" stroke-width="2"/>\n'),
    "xruler": (f'<rect x="2.5" y="8.5" width="19" height="7" fill="{AMBER}" stroke="{INK}"/>'
               f'<path d="M5.5 8.5v3M8.5 8.5v2M11.5 8.5v3M14.5 8.5v2M17.5 8.5v3" stroke="{INK}"/>\n'),
    "xcontent": (f'<rect x="3.5" y="3.5" width="17" height="17" fill="{PAPER}" stroke="{INK}"/>'
                 f'<path d="M6.5 7.5h1M10 7.5h7M6.5 12h1M10 12h7M6.5 16.5h1M10 16.5h7" stroke="{BLUE}" stroke-width="1.5"/>\n'),
    "xtitle": (f'<rect x="3.5" y="6.5" width="17" height="11" fill="{LIGHT}" stroke="{INK}"/>'
               f'<path d="M7 10h10M7 13.5h6" stroke="{INK}" stroke-width="1.5"/>\n'),
    "xtruncate": (f'<path d="M4.5 6.5h15M4.5 10.5h15" stroke="{INK}" stroke-width="1.5"/>'
                  f'<path d="M4.5 14.5h15M4.5 18.5h15" stroke="{GREY}" stroke-width="1.5" stroke-dasharray="2 2"/>'
                  f'<path d="M16 12.5l4 0" stroke="{RED}" stroke-width="2"/>\n'),
    "xmove": (f'<path d="M12 2.5v19M2.5 12h19" stroke="{INK}" stroke-width="1.5"/>'
              f'<path d="M9 5.5l3-3l3 3M9 18.5l3 3l3-3M5.5 9l-3 3l3 3M18.5 9l3 3l-3 3" stroke="{INK}" stroke-width="1.5"/>\n'),
    "xcube": (f'<path d="M12 2.5l8.5 4.5v10L12 21.5l-8.5-4.5V7z" fill="{LIGHT}" stroke="{INK}"/>'
              f'<path d="M3.5 7L12 11.5L20.5 7M12 11.5v10" stroke="{INK}"/>'
              f'<path d="M12 11.5l8.5-4.5v10L12 21.5z" fill="{BLUE}" stroke="{INK}"/>\n'),
    "xcapture": (f'<rect x="2.5" y="7.5" width="19" height="13" rx="2" fill="{GREY}" stroke="{INK}"/>'
                 f'<path d="M8.5 7.5l1.5-3h4l1.5 3" fill="{GREY}" stroke="{INK}"/>'
                 f'<circle cx="12" cy="14" r="4" fill="{LIGHT}" stroke="{INK}"/>\n'),
    "ximport": page() + arrow_right(1.5, 12) + f'<path d="M9.5 12h6" stroke="{GREY}"/>\n',
    "xnew": page() + f'<path d="M12 10v8M8 14h8" stroke="{GREEN}" stroke-width="2"/>\n',
    "xlibrary": (f'<rect x="3.5" y="4.5" width="4" height="16" fill="{BLUE}" stroke="{INK}"/>'
                 f'<rect x="7.5" y="6.5" width="4" height="14" fill="{AMBER}" stroke="{INK}"/>'
                 f'<path d="M12.5 8.5l3.8-1.2l4.2 12.2l-3.8 1.3z" fill="{GREEN}" stroke="{INK}"/>\n'),
    "xcut": (f'<circle cx="7" cy="17.5" r="3" fill="{PAPER}" stroke="{INK}" stroke-width="1.5"/>'
             f'<circle cx="17" cy="17.5" r="3" fill="{PAPER}" stroke="{INK}" stroke-width="1.5"/>'
             f'<path d="M9 15.5L17 3.5M15 15.5L7 3.5" stroke="{INK}" stroke-width="1.5"/>\n'),
    "xpaste": (f'<rect x="4.5" y="4.5" width="13" height="17" rx="1" fill="{AMBER}" stroke="{INK}"/>'
               f'<rect x="8.5" y="2.5" width="5" height="4" rx="1" fill="{GREY}" stroke="{INK}"/>'
               f'<rect x="10.5" y="9.5" width="10" height="12" fill="{PAPER}" stroke="{INK}"/>'
               f'<path d="M13 13h5M13 16h5M13 19h3" stroke="{GREY}"/>\n'),
    # The window icon: a floor plan of two rooms on a blue tile.
    "logo": (f'<rect x="1" y="1" width="22" height="22" rx="4" fill="{BLUE}"/>'
             f'<path d="M5.5 5.5h13v13h-13z" fill="{PAPER}" stroke="{INK}" stroke-width="1.5"/>'
             f'<path d="M12 5.5v5M12 13.5v5M12 12h6.5" stroke="{INK}" stroke-width="1.5"/>'
             f'<rect x="7" y="14" width="3" height="3" fill="{AMBER}"/>\n'),
}

ORDER = ["xopen", "xsave", "xempty", "xselect", "xzoom", "xbox", "xcircle", "xline", "xobject", "xduplicate",
         "xxprint", "xsettings", "xhelp", "xdelete", "xfont", "xtext", "xgrid", "xsnap", "xundo", "xredo",
         "xruler", "xcontent", "xtitle", "xtruncate", "xmove", "xcube", "xcapture", "ximport", "xnew",
         "xlibrary", "xcut", "xpaste"]

def main():
    assert len(ORDER) == 32 and set(ORDER) | {"logo"} == set(ICONS)
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    for name, body in ICONS.items():
        with open(os.path.join(folder, name + ".svg"), "w", encoding="ascii") as f:
            f.write(svg(body))

if __name__ == "__main__":
    main()
