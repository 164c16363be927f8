// Casts first, then moves 0x28 (40) bytes on without reading.
const void* lengthField(MediaItem* item) { return reinterpret_cast<const char*>(item) + 0x28; }
