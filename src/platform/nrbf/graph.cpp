/*
 * Keeps records as rows of fields in one table per class, found by the address of the `Class`, so
 * callers must pass the very object that the root class leads to, as an equal copy is not found.
 * Rows hold places instead of pointers, so a child is added first, and the `Field` that comes back
 * goes into its parent's row.
 */
#include <algorithm>
#include <utility>

#include "platform/error.h"
#include "platform/nrbf/format.h"

namespace ostrada::Nrbf {

Class Class::ListOf(const Class& element) {
  using enum Member::Kind;
  return {.members = {{"_items", Items, &element}, {"_size", Int32}, {"_version", Int32}}, .element = &element};
}

Graph::Graph(const Class& root_class) { AddTables(root_class); }

void Graph::AddTables(const Class& type) {
  if (std::ranges::count(tables, &type, &Table::type) > 0) return;
  // Pushed before the classes of its members, which keeps the root's table at the front, where
  // reader and writer expect it.
  tables.push_back({&type});
  for (const Member& member : type.members) {
    if (member.type) AddTables(*member.type);
  }
}

const Graph::Table& Graph::Records(const Class& type) const {
  const auto table = std::ranges::find(tables, &type, &Table::type);
  if (table == tables.end()) throw Error("the graph's root does not lead to the class \"{}\"", type.name);
  return *table;
}

Graph::Table& Graph::Records(const Class& type) { return const_cast<Table&>(std::as_const(*this).Records(type)); }

std::span<const Field> Graph::Elements(const Class& list_class, Field list) const {
  const std::span<const Field> members = Records(list_class)[list.Index()];
  return std::span(arrays[members[kListItems].Index()]).first(members[kListSize].Int32());
}

Field Graph::AddText(std::string text) {
  texts.push_back(std::move(text));
  return Field::OfIndex(texts.size() - 1);
}

Field Graph::AddRecord(const Class& type, std::initializer_list<Field> members) {
  Table& table = Records(type);
  table.fields.insert(table.fields.end(), members);
  return Field::OfIndex(table.Count() - 1);
}

Field Graph::AddList(const Class& list_class, std::vector<Field> elements) {
  const Field count = Field::OfInt32(elements.size());
  arrays.push_back(std::move(elements));
  // Three elements give the array's place, then 3 and 3: the count also fills `_version`.
  return AddRecord(list_class, {Field::OfIndex(arrays.size() - 1), count, count});
}

}  // namespace ostrada::Nrbf
