// Holder of the widgets precompiled header.
