// The shared services library.
