// Casts the sum base + 16 and reads a double there.
double readOffset(const unsigned char* base) { return *reinterpret_cast<const double*>(base + 16); }
