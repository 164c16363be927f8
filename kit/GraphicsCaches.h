// The process-wide caches of bitmaps and fonts, shared by every instance of
// the deliverable. Entries are only ever added; what is left in a cache is
// deleted when the deliverable unloads (or the process exits). Each cache has
// its own lock, held only while it is read or extended, never while a bitmap
// loads or a font is made: two threads may then both add an entry for one
// key, and lookups find the first.
#pragma once

#include "kit/PluginLock.h"

#include <string>
#include <vector>

class LICE_CachedFont;
class LICE_IBitmap;

namespace kit {

class BitmapCache {
 public:
  static BitmapCache& Instance();
  ~BitmapCache();

  LICE_IBitmap* Find(int id);
  // Takes ownership; a null bitmap is not kept, so a later load tries again.
  void Add(int id, LICE_IBitmap* bitmap);
  int Size();

 private:
  BitmapCache();

  struct Entry {
    int id;
    LICE_IBitmap* bitmap;
  };
  PluginLock lock_;
  std::vector<Entry> entries_;
};

struct FontKey {
  int size = 0;
  int orientation = 0;
  int style = 0;
  char face[36] = "";

  bool operator==(const FontKey& other) const;
};

class FontCache {
 public:
  static FontCache& Instance();
  ~FontCache();

  LICE_CachedFont* Find(const FontKey& key);
  // Takes ownership of a non-null font.
  void Add(const FontKey& key, LICE_CachedFont* font);
  int Size();

 private:
  FontCache();

  struct Entry {
    FontKey key;
    LICE_CachedFont* font;
  };
  PluginLock lock_;
  std::vector<Entry> entries_;
};

}  // namespace kit
