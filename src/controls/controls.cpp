// The controls library.
