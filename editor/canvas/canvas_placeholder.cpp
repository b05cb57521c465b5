// The canvas library: surface interface, canvas view, item painting, mouse tools, capture.
