// The shared forms library.
