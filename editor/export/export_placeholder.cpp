// The export library: the scene writer and the viewer command line.
