// The arrays that a plug-in's parameters live in. Parameters are made many
// at a time (a grid inserts tens of thousands), each batch in one array, and
// an array goes when the last of its parameters leaves the list. The list
// itself holds plain pointers: no count per parameter to keep, and half the
// memory to walk when a save or a load passes over all of them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "kit/IParam.h"

class ParamArrays {
 public:
  // A new array of `count` default parameters; answers its first.
  IParam* Make(std::size_t count);
  // A parameter of one of the arrays has left the list.
  void Release(const IParam* param);

 private:
  struct Array {
    std::unique_ptr<IParam[]> params;
    std::size_t size;
    std::size_t live;
  };
  // Whether `param` lies before the array's first parameter.
  static bool Before(const IParam* param, const Array& array);
  // The array holding `param`, or end().
  std::vector<Array>::iterator ArrayOf(const IParam* param);

  // Sorted by address, so that a parameter's array is found by a binary search.
  std::vector<Array> arrays_;
};
