// The controls forms library.
