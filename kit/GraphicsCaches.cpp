#include "kit/GraphicsCaches.h"

#include "platform/lice/lice.h"

#include <cstring>

namespace kit {

namespace {

// The caches are destroyed at exit in the reverse order of their creation.
// Asking the window system for its object table before a cache exists makes
// sure the table outlives the cache, whose fonts give their GDI fonts back.
void TouchWindowSystemObjects() { DeleteObject(nullptr); }

}  // namespace

BitmapCache& BitmapCache::Instance() {
  static BitmapCache cache;
  return cache;
}

BitmapCache::BitmapCache() = default;

BitmapCache::~BitmapCache() {
  for (Entry& entry : entries_) delete entry.bitmap;
}

LICE_IBitmap* BitmapCache::Find(int id) {
  PluginLockGuard guard(lock_);
  for (const Entry& entry : entries_) {
    if (entry.id == id) return entry.bitmap;
  }
  return nullptr;
}

void BitmapCache::Add(int id, LICE_IBitmap* bitmap) {
  if (!bitmap) return;
  PluginLockGuard guard(lock_);
  entries_.push_back(Entry{id, bitmap});
}

int BitmapCache::Size() {
  PluginLockGuard guard(lock_);
  return static_cast<int>(entries_.size());
}

bool FontKey::operator==(const FontKey& other) const {
  return size == other.size && orientation == other.orientation && style == other.style &&
         std::strncmp(face, other.face, sizeof face) == 0;
}

FontCache& FontCache::Instance() {
  static FontCache cache;
  return cache;
}

FontCache::FontCache() { TouchWindowSystemObjects(); }

FontCache::~FontCache() {
  for (Entry& entry : entries_) delete entry.font;
}

LICE_CachedFont* FontCache::Find(const FontKey& key) {
  PluginLockGuard guard(lock_);
  for (const Entry& entry : entries_) {
    if (entry.key == key) return entry.font;
  }
  return nullptr;
}

void FontCache::Add(const FontKey& key, LICE_CachedFont* font) {
  if (!font) return;
  PluginLockGuard guard(lock_);
  entries_.push_back(Entry{key, font});
}

int FontCache::Size() {
  PluginLockGuard guard(lock_);
  return static_cast<int>(entries_.size());
}

}  // namespace kit
