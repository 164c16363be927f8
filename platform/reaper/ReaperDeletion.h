// Deleting objects of REAPER's interfaces whose destructor is virtual.
//
// REAPER for Windows is built with Microsoft's compiler, which gives a
// virtual destructor one slot in the table: a function that destroys the
// object, frees it when bit 0 of its argument is set, and returns it. GCC
// and clang (MinGW-w64 included, and REAPER's own GCC and clang builds)
// give a virtual destructor two slots (one that destroys, one that also
// frees), which would move every later function of the interface one slot
// on, so that REAPER calling GetLength on our source would reach another
// function, and our delete of REAPER's source would call one of its
// functions instead. So these interfaces declare that one slot as a
// function of their own, DeletingDestructor, where REAPER has its
// destructor (first in most, last in MIDI_eventlist), keep their destructor
// out of the table, and every delete goes through the slot:
// deleteReaperObject, and std::default_delete for a std::unique_ptr.
#pragma once

#include <memory>
#include <type_traits>

// What a class implementing one of the interfaces answers in the slot. The
// class is final, or its destructor virtual, so that delete reaches the
// whole object.
template <class Implementation>
void* runDeletingDestructor(Implementation* object, unsigned int flags) {
  if ((flags & 1u) != 0) {
    delete object;
  } else {
    object->~Implementation();
  }
  return object;
}

// Deletes an object of the interfaces, REAPER's or ours, as REAPER does.
template <class Interface>
void deleteReaperObject(Interface* object) {
  if (object) object->DeletingDestructor(1u);
}

// std::default_delete for an interface: a std::unique_ptr of it deletes
// through the slot, and takes over a std::unique_ptr of a class implementing
// it.
#define GRIDLARK_REAPER_DEFAULT_DELETE(Interface)                              \
  template <>                                                                  \
  struct std::default_delete<Interface> {                                      \
    constexpr default_delete() noexcept = default;                             \
    template <class Other>                                                     \
      requires std::is_convertible_v<Other*, Interface*>                       \
    default_delete(const std::default_delete<Other>&) noexcept {}              \
    void operator()(Interface* object) const { deleteReaperObject(object); }   \
  }
