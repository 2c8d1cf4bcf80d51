// Owns the precompiled header that every library reuses; compiles to nothing.
