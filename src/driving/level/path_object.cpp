/*
 * Keeps a place's outgoing links free of duplicates by searching the list before adding to it.
 */
#include "driving/level/path_object.h"

#include <algorithm>

#include "platform/describe.h"

namespace ostrada {

bool PathObject::isExsitPath(const Ref<PathObject>& other) const {
  return std::find(links.begin(), links.end(), other) != links.end();
}

// Links one way only: the other place does not get a link back.
void PathObject::addPath(const Ref<PathObject>& other) {
  if (!isExsitPath(other)) links.push_back(other);
}

void Describe(TypeBuilder<PathObject>& type) {
  type.About("A place in a level's network of paths, with the places that it leads to.")
      .Base<Behaviour>()
      .Field("links", &PathObject::links);
}
OSTRADA_REGISTER(PathObject);

}  // namespace ostrada
