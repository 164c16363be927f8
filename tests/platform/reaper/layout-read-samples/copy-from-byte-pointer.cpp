// A section's fields copied from where an older REAPER kept them.
void readPlace(PCM_source* section, double* offset, PCM_source** parent) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(section);
  std::memcpy(offset, bytes + 16, sizeof *offset);
  std::memcpy(parent, bytes + 32, sizeof *parent);
}
