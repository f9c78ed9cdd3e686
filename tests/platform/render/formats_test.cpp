/*
 * Feeds short texts and a small PNG to the OBJ, shader and image readers and checks the parsed
 * data or the error. Good input is judged by counts, positions and pixels, bad input by the Error
 * thrown and, for oversized faces and shader directives, by its message.
 */
#include <gmock/gmock.h>

#include "platform/error.h"
#include "platform/render/formats/bitmap.h"
#include "platform/render/formats/mesh_data.h"
#include "platform/render/formats/shader_source.h"

namespace ostrada {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(ObjFile, FacesGatherInOneSubMeshForEachMaterialInTheOrderOfFirstUse) {
  const MeshData mesh = MeshData::FromObj(R"(
mtllib absent.mtl
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
usemtl wood
f 1 2 3
usemtl glass
f 1 2 3 4
g another
usemtl wood
f 1 3 4
f 2 3 4
)");
  ASSERT_EQ(mesh.sub_meshes.size(), 2u);
  // Wood gathers three triangles from two places, 9 indices; the quad in glass splits into two, 6
  // indices after those. All of them share the four vertices.
  EXPECT_EQ(mesh.sub_meshes[0].index_count, 9u);
  EXPECT_EQ(mesh.sub_meshes[1].first_index, 9u);
  EXPECT_EQ(mesh.sub_meshes[1].index_count, 6u);
  EXPECT_EQ(mesh.vertices.size(), 4u);
}

TEST(ObjFile, AFaceIsMirroredIntoLeftHandedSpaceAndKeepsItsFront) {
  const MeshData mesh = MeshData::FromObj("v 1 0 0\nv 1 1 0\nv 1 0 1\nf 1 2 3\n");  // It faces the file's positive x.
  EXPECT_EQ(mesh.vertices[0].position, Vector3(-1, 0, 0));
  // The face's normal in the file is +x, and mirroring x turns it to -x. Mirroring also reverses
  // the winding, so the order of the corners has to change with it for the front to stay.
  EXPECT_EQ(mesh.vertices[0].normal, Vector3(-1, 0, 0));
}

TEST(ObjFile, FacesThatLeadNowhereAreAnError) {
  // In turn: no face, indices past the end, texture coordinates and normals that were not given, a
  // count back beyond the first vertex, and 0, where OBJ counts from 1.
  for (const char* faces :
       {"", "f 1 2 9", "f 1 2 3 99999", "f 1/5 2/5 3/5", "f 1//2 2//2 3//2", "f -9 1 2", "f 0 1 2"}) {
    EXPECT_THROW(MeshData::FromObj(std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\n") + faces), Error) << faces;
  }
}

TEST(ObjFile, AFaceOfTooManyCornersIsAnErrorThatNamesItsLine) {
  const auto face_of = [](int corners) {
    std::string face = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf";
    // Indices cycle through 1, 2, 3, so nothing but the number of corners can be refused.
    for (int corner = 0; corner < corners; ++corner) face += fmt::format(" {}", corner % 3 + 1);
    return face;
  };
  EXPECT_NO_THROW(MeshData::FromObj(face_of(256)));
  EXPECT_THAT([&] { MeshData::FromObj(face_of(257)); },
              ThrowsMessage<Error>(HasSubstr("line 4: a face of 257 corners, of which a face may have 256")));
}

TEST(ShaderFile, AMalformedDirectiveIsAnErrorThatNamesItsLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const auto [text, message] : {Case{"\n@blend sometimes", "line 2: expected one of off, alpha"},
                                     Case{"@property vec4 _Color = 1 1", "line 1: a vec4 takes 4 numbers"},
                                     Case{"@pass\n\n@fog on", "line 3: unknown directive @fog"},
                                     Case{"@property float", "line 1"}, Case{"void main() {}", "no @pass"}}) {
    EXPECT_THAT([text = text] { ShaderSource::Parse(text); }, ThrowsMessage<Error>(HasSubstr(message)));
  }
}

TEST(ImageFile, TheFilesFirstRowIsTheTopOneAndDamageIsAnError) {
  // One pixel wide: red above blue. Written by another program.
  const Bytes png = {137, 80,  78,  71, 13, 10,  26,  10, 0,   0,   0,  13, 73,  72, 68,  82, 0, 0,
                     0,   1,   0,   0,  0,  2,   8,   2,  0,   0,   0,  22, 227, 33, 112, 0,  0, 0,
                     13,  73,  68,  65, 84, 120, 156, 99, 248, 207, 0,  2,  255, 1,  8,   0,  1, 255,
                     217, 144, 187, 53, 0,  0,   0,   0,  73,  69,  78, 68, 174, 66, 96,  130};
  const Bitmap picture = Bitmap::Decode(png);
  // Row 0 of a Bitmap is the bottom one, so the file's first row is read at y = 1.
  EXPECT_EQ(picture.At(0, 1), (Color32{255, 0, 0}));
  EXPECT_EQ(picture.At(0, 0), (Color32{0, 0, 255}));
  EXPECT_EQ(Bitmap::Decode(picture.EncodePng()).pixels, picture.pixels);

  EXPECT_THROW(Bitmap::Decode(ByteView(png).first(45)), Error);
  EXPECT_THROW(Bitmap::Decode(AsBytes("<html>")), Error);
}

}  // namespace
}  // namespace ostrada
