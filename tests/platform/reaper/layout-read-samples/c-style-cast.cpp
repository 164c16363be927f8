// Reads a double 40 bytes into the item through C-style casts.
double readLength(MediaItem* item) { return *(double*)((char*)item + 40); }
