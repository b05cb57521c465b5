// The scene library: scene files, mesh building, STL and the sphere.
