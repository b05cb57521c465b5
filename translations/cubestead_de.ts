<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>common::CompactInputBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>common::UiText</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open Existing Cubestead File</source>
        <translation>Vorhandene Cubestead-Datei öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save Currently Dislayed Scene</source>
        <translation>Angezeigte Szene speichern</translation>
    </message>
    <message>
        <source>SaveAs</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Save Currently Displayed Scene to a Specified File</source>
        <translation>Angezeigte Szene in eine gewählte Datei speichern</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Reset Model to Initial Position</source>
        <translation>Modell in die Ausgangslage zurücksetzen</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Display Points Only</source>
        <translation>Nur Punkte anzeigen</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Linien</translation>
    </message>
    <message>
        <source>Display Lines Only</source>
        <translation>Nur Linien anzeigen</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>Flächen</translation>
    </message>
    <message>
        <source>Display Surfaces Only</source>
        <translation>Nur Flächen anzeigen</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Cycle Through/Select Colors</source>
        <translation>Farben durchlaufen/auswählen</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Capture the Scene Display Image to the Clipboard</source>
        <translation>Bild der Szenenanzeige in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Display the Scene Data (TextBox)</source>
        <translation>Szenendaten anzeigen (Textfeld)</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Use Gradient Colors</source>
        <translation>Verlaufsfarben verwenden</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Open Online Help Page</source>
        <translation>Online-Hilfeseite öffnen</translation>
    </message>
    <message>
        <source>AutoSize Drawing to Window</source>
        <translation>Zeichnung automatisch an Fenster anpassen</translation>
    </message>
    <message>
        <source>Use Gradient Colored Points</source>
        <translation>Punkte mit Verlaufsfarben</translation>
    </message>
    <message>
        <source>Show Surface Lines</source>
        <translation>Flächenlinien anzeigen</translation>
    </message>
    <message>
        <source>Gradient Surface Colors</source>
        <translation>Verlaufsfarben der Flächen</translation>
    </message>
    <message>
        <source>Block Surface Colors</source>
        <translation>Blockfarben der Flächen</translation>
    </message>
    <message>
        <source>Default Surface Colors</source>
        <translation>Standardfarben der Flächen</translation>
    </message>
    <message>
        <source>BackFace</source>
        <translation>Rückseiten</translation>
    </message>
    <message>
        <source>DepthSort</source>
        <translation>Tiefensortierung</translation>
    </message>
    <message>
        <source>Rotate About X Axis</source>
        <translation>Um die X-Achse drehen</translation>
    </message>
    <message>
        <source>Rotate About Y Axis</source>
        <translation>Um die Y-Achse drehen</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Point Color</source>
        <translation>Punktfarbe</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>Linienfarbe</translation>
    </message>
    <message>
        <source>Triangle Color</source>
        <translation>Dreiecksfarbe</translation>
    </message>
    <message>
        <source>Restore Default Colors</source>
        <translation>Standardfarben wiederherstellen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Apply Edited Scene Data	Ctrl-A</source>
        <translation>Bearbeitete Szenendaten übernehmen	Strg-A</translation>
    </message>
    <message>
        <source>Reload Scene Data File	Ctrl-R</source>
        <translation>Szenendatei neu laden	Strg-R</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Apply Edited Scene Data</source>
        <translation>Bearbeitete Szenendaten übernehmen</translation>
    </message>
    <message>
        <source>Reload Scene Data File</source>
        <translation>Szenendatei neu laden</translation>
    </message>
    <message>
        <source>Show the Generated Sphere</source>
        <translation>Erzeugte Kugel anzeigen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Vorne</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Three-Quarter</source>
        <translation>Dreiviertel</translation>
    </message>
    <message>
        <source>Perspective</source>
        <translation>Perspektive</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Rotate Up</source>
        <translation>Nach oben drehen</translation>
    </message>
    <message>
        <source>Rotate Down</source>
        <translation>Nach unten drehen</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten verschieben</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Nach links verschieben</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Nach rechts verschieben</translation>
    </message>
    <message>
        <source>Scene Data</source>
        <translation>Szenendaten</translation>
    </message>
    <message>
        <source>Skip or Show the First Block</source>
        <translation>Ersten Block überspringen oder zeigen</translation>
    </message>
    <message>
        <source>Next Point Size</source>
        <translation>Nächste Punktgröße</translation>
    </message>
    <message>
        <source>Shaded Surfaces</source>
        <translation>Schattierte Flächen</translation>
    </message>
    <message>
        <source>Exact Visibility</source>
        <translation>Exakte Sichtbarkeit</translation>
    </message>
    <message>
        <source>Next Background Color</source>
        <translation>Nächste Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Background Color...</source>
        <translation>Hintergrundfarbe...</translation>
    </message>
    <message>
        <source>Point Color...</source>
        <translation>Punktfarbe...</translation>
    </message>
    <message>
        <source>Line Color...</source>
        <translation>Linienfarbe...</translation>
    </message>
    <message>
        <source>Triangle Color...</source>
        <translation>Dreiecksfarbe...</translation>
    </message>
    <message>
        <source>Capture to Clipboard</source>
        <translation>In die Zwischenablage aufnehmen</translation>
    </message>
    <message>
        <source>Count Points</source>
        <translation>Punkte zählen</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Schnitt</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <source>Unique Points: %1      Triangles: %2      BlocksExt: %3      Blocks: %4</source>
        <translation>Verschiedene Punkte: %1      Dreiecke: %2      BlocksExt: %3      Blöcke: %4</translation>
    </message>
    <message>
        <source>Unique Points: %1      Triangles: %2</source>
        <translation>Verschiedene Punkte: %1      Dreiecke: %2</translation>
    </message>
    <message>
        <source>Cut at %1</source>
        <translation>Schnitt bei %1</translation>
    </message>
    <message>
        <source>Bad File Name:  %1</source>
        <translation>Ungültiger Dateiname:  %1</translation>
    </message>
    <message>
        <source>Not a scene file:  %1</source>
        <translation>Keine Szenendatei:  %1</translation>
    </message>
    <message>
        <source>Cubestead Scenes (including STL files) (*)</source>
        <translation>Cubestead-Szenen (auch STL-Dateien) (*)</translation>
    </message>
    <message>
        <source>Cubestead Scenes (*.3db);;All Files (*)</source>
        <translation>Cubestead-Szenen (*.3db);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Total Points: %1    Unique Points: %2</source>
        <translation>Punkte gesamt: %1    Verschiedene Punkte: %2</translation>
    </message>
    <message>
        <source>The scene&apos;s %1 blocks are too many for the text box: edit its file and reload it</source>
        <translation>Die %1 Blöcke der Szene sind zu viele für das Textfeld: bearbeiten Sie ihre Datei und laden Sie sie neu</translation>
    </message>
    <message>
        <source>Measure: click two points on the model</source>
        <translation>Messen: zwei Punkte auf dem Modell anklicken</translation>
    </message>
    <message>
        <source>Model Info</source>
        <translation>Modellinformationen</translation>
    </message>
    <message>
        <source>The model information of %1 triangles needs more memory than the computer has free.</source>
        <translation>Die Modellinformationen für %1 Dreiecke brauchen mehr Speicher, als der Computer frei hat.</translation>
    </message>
    <message>
        <source>Measure: no surface of the model under the pointer</source>
        <translation>Messen: keine Fläche des Modells unter dem Zeiger</translation>
    </message>
    <message>
        <source>Measure: click a second point</source>
        <translation>Messen: einen zweiten Punkt anklicken</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Size of the image in pixels, width x height (at most %1 x %1):</source>
        <translation>Größe des Bildes in Pixeln, Breite x Höhe (höchstens %1 x %1):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no image size: give the width and height in whole pixels, each from 1 to %2, as in 1920 x 1080.</source>
        <translation>„%1“ ist keine Bildgröße: geben Sie Breite und Höhe in ganzen Pixeln an, jeweils von 1 bis %2, etwa 1920 x 1080.</translation>
    </message>
    <message>
        <source>PNG Images (*.png);;All Files (*)</source>
        <translation>PNG-Bilder (*.png);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The image was not saved:</source>
        <translation>Das Bild wurde nicht gespeichert:</translation>
    </message>
    <message>
        <source>Image saved: %1 (%2 x %3)</source>
        <translation>Bild gespeichert: %1 (%2 x %3)</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Save Image...</source>
        <translation>Bild speichern...</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Watch File</source>
        <translation>Datei beobachten</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Feet and Inches</source>
        <translation>Fuß und Zoll</translation>
    </message>
    <message>
        <source>Metres</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>Millimetres</source>
        <translation>Millimeter</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Messen</translation>
    </message>
    <message>
        <source>Clear Measured Points</source>
        <translation>Messpunkte löschen</translation>
    </message>
</context>
<context>
    <name>viewer::ViewerWindow</name>
    <message>
        <source>Scene Data</source>
        <translation>Szenendaten</translation>
    </message>
    <message>
        <source>Hello</source>
        <translation>Hallo</translation>
    </message>
    <message>
        <source>Load note</source>
        <translation>Ladehinweis</translation>
    </message>
    <message>
        <source>Section height</source>
        <translation>Schnitthöhe</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>More buttons</source>
        <translation>Weitere Schaltflächen</translation>
    </message>
    <message>
        <source>Drawing Area</source>
        <translation>Zeichenbereich</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>Statistics and progress</source>
        <translation>Statistik und Fortschritt</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
</context>
</TS>
