#pragma once
// The picture cache that ImagePos slots point into lives with the canvas; document operations reach it
// through these two calls. Either may be left empty (tests, tools): emptying then does nothing and
// every picture gets slot 0, the slot that never holds a picture.

#include <cstdint>
#include <functional>
#include <string>

namespace editor {

struct PictureHooks {
  std::function<void()> EmptyCache;                     // empty the ImageCache
  std::function<int32_t(const std::string&)> AddImage;  // slot of the named picture, loading it if needed

  void Empty() const {
    if (EmptyCache) EmptyCache();
  }
  int32_t Slot(const std::string& image) const { return AddImage ? AddImage(image) : 0; }
};

}  // namespace editor
