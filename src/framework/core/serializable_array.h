#pragma once

#include <vector>

namespace ostrada {

/// An array as a JSON document: an object whose member "Array" holds it. Without that member it is empty.
template <class T>
struct SerializableArray {
  std::vector<T> Array;

  template <class Document>
  friend void from_json(const Document& json, SerializableArray& array) {
    const Document items = json.value("Array", Document());
    if (!items.is_null()) items.get_to(array.Array);
  }
};

}  // namespace ostrada
