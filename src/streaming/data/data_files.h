#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "streaming/data/records.h"

/// "object.bin" and "road.bin", which are MS-NRBF streams (docs/streaming.md). Reading trusts nothing in them and takes
/// memory in proportion to their size; what cannot be read is an `Error`.
namespace ostrada {

std::shared_ptr<QuadTreeData> DecodeObjects(ByteView stream);
Bytes EncodeObjects(const QuadTreeData& data);

std::vector<InstantiateDataSerializable> DecodeRoads(ByteView stream);
Bytes EncodeRoads(std::span<const InstantiateDataSerializable> groups);

/// A missing file has no objects, or no groups. An error names the file.
std::shared_ptr<QuadTreeData> ReadObjectFile(const std::string& path);
std::vector<InstantiateDataSerializable> ReadRoadFile(const std::string& path);

}  // namespace ostrada
