// Holder of the core precompiled header.
