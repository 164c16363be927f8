// Indexes the section's bytes and tests whether byte 48 is non-zero.
bool isReversed(PCM_source* section) {
  const unsigned char* raw = reinterpret_cast<const unsigned char*>(section);
  return raw[48] != 0;
}
