/*
 * Checks how glTF data is read into nodes, meshes and materials, and how a Model component turns
 * them into live objects. The reading tests work without an engine: they pass a fixture's bytes to
 * ModelFile::Parse and look at the result or the error text. The component tests start an engine
 * on the same fixture folder, fill in a sleeping object's fields and wake it, after which the
 * built tree is inspected. The broken files are mostly edits of one fixture, so the node, mesh and
 * accessor numbers in them refer to that file.
 */
#include "platform/geometry/ModelFile.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

#include "platform/engine/Files.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Model.hpp"
#include "support/TestEngine.hpp"

namespace {

using eng::ModelFile;
using eng::Vec3;

// The same folder is given to the engine as its asset root below, so "models/Hierarchy.gltf" means
// one file for both kinds of test.
std::string FixtureDir() { return std::string(STUNTWAY_SOURCE_ASSETS) + "/../tests/data"; }
std::string Fixture() { return eng::ReadFile(FixtureDir() + "/models/Hierarchy.gltf").value(); }

std::shared_ptr<const ModelFile> Parse(const std::string& bytes, std::string& error) { return ModelFile::Parse(bytes, error); }

// The reference points into the ModelFile, which must outlive it. An unknown name is reported and
// falls back to node 0, because -1 cast to size_t would be a huge index; at() still throws if
// there are no nodes.
const eng::ModelNode& Node(const ModelFile& m, const char* name) {
  int i = m.FindNode(name);
  EXPECT_GE(i, 0) << name;
  return m.nodes.at(size_t(std::max(i, 0)));
}

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// glTF's +x is the model's left: a wheel written at +x sits on the car's left (-x here), a
// turn about y turns the other way, and triangles keep facing the way their normals say.
TEST(ModelFile, ReadsTheNodeTreeMirroredIntoTheGamesAxes) {
  std::string error;
  auto m = Parse(Fixture(), error);
  ASSERT_TRUE(m) << error;
  ASSERT_EQ(m->roots.size(), 1u);
  const eng::ModelNode& car = m->nodes[size_t(m->roots[0])];
  EXPECT_EQ(car.name, "Car");
  ASSERT_EQ(car.children.size(), 2u);
  EXPECT_EQ(m->nodes[size_t(car.children[1])].name, "WheelFL");

  const eng::ModelNode& wheel = Node(*m, "WheelFL");
  ExpectNear(wheel.position, {-0.8f, 0, 1.3f});
  // +90 degrees about glTF's y turns its +z to its +x, the model's left: here -x.
  ExpectNear(wheel.rotation * Vec3::Forward(), {-1, 0, 0});
  const eng::ModelNode& hub = Node(*m, "Hub");
  ExpectNear(hub.position, {-1, 2, 3});
  ExpectNear(hub.scale, {2, 2, 2});
  ExpectNear(hub.rotation * Vec3::Forward(), Vec3::Forward());

  const eng::Mesh& tri = *Node(*m, "Body").primitives.at(0).mesh;
  ASSERT_EQ(tri.indices.size(), 3u);
  // The corners are taken through the indices, since their order, not the order of the positions,
  // decides which way the triangle faces.
  Vec3 a = tri.positions[tri.indices[0]], b = tri.positions[tri.indices[1]], c = tri.positions[tri.indices[2]];
  ExpectNear(tri.positions[1], {-1, 0, 0});
  // Mirroring one axis reverses the winding. If the positions were mirrored but the index order
  // kept, this would come out as {0, 0, -1} and disagree with the stored normal.
  Vec3 front = eng::Cross(b - a, c - a).Normalized();
  ExpectNear(front, {0, 0, 1});
  ExpectNear(tri.normals[0], {0, 0, 1});
  // The total covers the whole file, not just Body's one triangle.
  EXPECT_EQ(m->triangles, 3);
}

TEST(ModelFile, ReadsMaterialsAsDisplayColours) {
  std::string error;
  auto m = Parse(Fixture(), error);
  ASSERT_TRUE(m) << error;
  ASSERT_EQ(m->materials.size(), 3u);
  const eng::ModelMaterial& paint = m->materials[0];
  EXPECT_EQ(paint.name, "Paint");
  EXPECT_NEAR(paint.baseColor.r, 0.5f, 0.01f) << "linear 0.2176 is display 0.5";
  EXPECT_FLOAT_EQ(paint.metallic, 1);
  EXPECT_FLOAT_EQ(paint.roughness, 0.25f);
  EXPECT_NEAR(paint.emissive.r, 1, 1e-4f);
  EXPECT_NEAR(paint.emissive.g, 0, 1e-4f);
  EXPECT_FALSE(paint.blend);
  EXPECT_TRUE(m->materials[1].blend);
  EXPECT_NEAR(m->materials[1].baseColor.a, 0.5f, 1e-4f);
  EXPECT_TRUE(m->materials[2].unlit);
  // The mesh carries its material's colour; a primitive without normals gets them from its faces.
  const eng::ModelNode& hub = Node(*m, "Hub");
  ASSERT_EQ(hub.primitives.size(), 2u);
  EXPECT_NEAR(Node(*m, "Body").primitives[0].mesh->color.r, 0.5f, 0.01f);
  ExpectNear(hub.primitives[0].mesh->normals[0], {0, 0, 1});
}

// Every one of these is refused with a reason, without a crash or a read past the data.
TEST(ModelFile, RefusesBrokenFilesWithAReason) {
  using J = nlohmann::json;
  struct Case {
    const char* name;
    // A function and not a string, so the fixture is read and edited when the case runs.
    std::function<std::string()> bytes;
  };
  // Each case parses its own copy of the fixture, so one edit cannot leak into the next. The inner
  // lambda takes f by value because it outlives this call.
  auto edit = [](std::function<void(J&)> f) {
    return [f] {
      J j = J::parse(Fixture());
      f(j);
      return j.dump();
    };
  };
  // The binary cases give their length explicitly, since a string built from the pointer alone
  // would end at the first zero byte. The first is a 12-byte header that declares 12 bytes and has
  // no chunk after it; the second declares 255 bytes but holds 16. In the last case 1e39 is a
  // valid double but beyond the range of a float, about 3.4e38.
  const Case cases[] = {
      {"empty", [] { return std::string(); }},
      {"not JSON", [] { return std::string("{\"asset\": {\"version\": \"2.0\""); }},
      {"binary header only", [] { return std::string("glTF\x02\0\0\0\x0c\0\0\0", 12); }},
      {"truncated binary", [] { return std::string("glTF\x02\0\0\0\xff\0\0\0JSON", 16); }},
      {"index past the last vertex", edit([](J& j) {
         // Lowering the vertex count leaves an index pointing past the end. The normals are
         // removed so that their differing count cannot be the reason for the refusal.
         j["accessors"][0]["count"] = 2;
         j["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL");
       })},
      {"accessor past its buffer", edit([](J& j) { j["accessors"][1]["count"] = 300; })},
      {"buffer view past its buffer", edit([](J& j) { j["bufferViews"][2]["byteOffset"] = 4000; })},
      {"cycle in the node tree", edit([](J& j) { j["nodes"][3]["children"] = J::array({2}); })},
      {"node its own child", edit([](J& j) { j["nodes"][1]["children"] = J::array({1}); })},
      {"child out of range", edit([](J& j) { j["nodes"][1]["children"] = J::array({99}); })},
      {"missing mesh", edit([](J& j) { j["nodes"][1]["mesh"] = 7; })},
      {"missing material", edit([](J& j) { j["meshes"][0]["primitives"][0]["material"] = 9; })},
      {"external buffer", edit([](J& j) { j["buffers"][0]["uri"] = "../../secret.bin"; })},
      {"index data of floats", edit([](J& j) { j["meshes"][0]["primitives"][0]["indices"] = 1; })},
      {"lines, not triangles", edit([](J& j) { j["meshes"][0]["primitives"][0]["mode"] = 1; })},
      {"pose not finite", edit([](J& j) { j["nodes"][2]["translation"] = J::array({1e39, 0, 0}); })},
  };
  for (const Case& c : cases) {
    // A value that Parse has to replace: a failure that leaves the text untouched is caught just
    // like one that empties it.
    std::string error = "unset";
    auto m = Parse(c.bytes(), error);
    EXPECT_FALSE(m) << c.name;
    EXPECT_FALSE(error.empty() || error == "unset") << c.name;
  }
}

// The component makes one object per node, hands the wheel to the object that turns it, and a
// copy of the built tree makes its nodes anew instead of doubling them.
TEST(Model, BuildsNodeObjectsAndHandsPartsToTheirTargets) {
  test::EngineFixture fx(FixtureDir());
  auto* car = eng::GameObject::Create("Car");
  auto* wheelHolder = eng::GameObject::Create("FrontLeft", &car->transform());
  // Deliberately not the wheel's place in the file, {-0.8, 0, 1.3}, so the checks below can tell
  // which of the two was used.
  wheelHolder->transform().SetLocalPosition({-0.9f, 0, 1.5f});
  // Fields are set before waking, as a layout does.
  auto* holder = eng::GameObject::Create("Holder", &car->transform());
  // Adding the component to an active object would wake it before its path, parts and paint are
  // set.
  holder->SetActive(false);
  auto* m = holder->AddComponent<eng::Model>();
  m->model = "models/Hierarchy.gltf";
  m->parts.push_back({"WheelFL", &wheelHolder->transform()});
  m->paint = {0, 0.5f, 0, 1};
  holder->SetActive(true);

  // Car, Body, WheelFL and Hub. The extra object Hub.1, made for a second material, is not counted
  // as a node.
  ASSERT_EQ(m->nodes().size(), 4u);
  eng::Transform* body = holder->transform().Find("Car/Body");
  ASSERT_TRUE(body);
  auto* renderer = body->gameObject().GetComponent<eng::MeshRenderer>();
  ASSERT_TRUE(renderer);
  // Smoothness is the opposite of the file's roughness: 1 - 0.25.
  EXPECT_NEAR(renderer->material.smoothness, 0.75f, 1e-4f) << "smooth metal";
  EXPECT_NEAR(renderer->material.emission.r, 1, 1e-4f);
  // The mesh already carries the file's 0.5 and the tint multiplies it, so a painted green of 0.5
  // needs a tint of 0.5 / 0.5 = 1.
  EXPECT_NEAR(renderer->material.color.g * 0.5f, 0.5f, 0.02f) << "paint recolours the Paint material";
  ASSERT_EQ(wheelHolder->transform().childCount(), 1);
  eng::Transform& wheel = *wheelHolder->transform().GetChild(0);
  EXPECT_EQ(wheel.gameObject().name, "WheelFL");
  // The holder decides where the part sits, so the file's offset is dropped, while the turn from
  // the file is kept.
  ExpectNear(wheel.localPosition(), {});
  ExpectNear(wheel.localRotation() * Vec3::Forward(), {-1, 0, 0});
  EXPECT_TRUE(wheel.Find("Hub")) << "the part keeps its children";
  eng::Transform* hub = wheel.Find("Hub");
  ASSERT_TRUE(hub);
  EXPECT_TRUE(hub->Find("Hub.1")) << "a second kind of material gets its own object";
  // The wheel was moved to its holder, not duplicated there.
  EXPECT_EQ(holder->transform().Find("Car/WheelFL"), nullptr);

  // The copied tree already contains built nodes, both under Holder and under FrontLeft. If the
  // copy's Model only built its own on top, each count below would be 2.
  eng::GameObject* copy = eng::Layout::Instantiate(*car);
  ASSERT_TRUE(copy);
  eng::Transform* copyWheel = copy->transform().Find("FrontLeft");
  ASSERT_TRUE(copyWheel);
  EXPECT_EQ(copyWheel->childCount(), 1) << "one wheel, not the old copy and a new one";
  EXPECT_EQ(copy->transform().Find("Holder")->childCount(), 1);
  auto* copiedBody = copy->transform().Find("Holder/Car/Body");
  ASSERT_TRUE(copiedBody);
  EXPECT_TRUE(copiedBody->gameObject().GetComponent<eng::MeshFilter>()->mesh) << "the copy draws";
}

// A node's parts of one kind are one mesh drawn at once; each part keeps its own colour
// (the paint on the Paint part only), emission and smoothness in its vertices.
TEST(Model, MergesANodesPartsOfOneKindKeepingEachPartsLook) {
  test::EngineFixture fx(FixtureDir());
  auto* g = eng::GameObject::Create("Prop");
  g->SetActive(false);
  auto* m = g->AddComponent<eng::Model>();
  m->model = "models/Merged.gltf";
  m->paint = {0.9f, 0.1f, 0.2f, 1};
  g->SetActive(true);
  std::string error;
  // Read a second time on its own, so that the expected looks come from the file and not from
  // numbers repeated here.
  auto file = ModelFile::Parse(eng::ReadFile(FixtureDir() + "/models/Merged.gltf").value(), error);
  ASSERT_TRUE(file) << error;
  eng::Transform* body = g->transform().Find("Body");
  ASSERT_TRUE(body);
  const auto& mesh = body->gameObject().GetComponent<eng::MeshFilter>()->mesh;
  ASSERT_TRUE(mesh);
  // Two triangles with three vertices each; the glass would make it nine.
  ASSERT_EQ(mesh->positions.size(), 6u) << "paint and lamp merged, glass apart";
  ASSERT_EQ(mesh->colors.size(), 6u);
  ASSERT_EQ(mesh->surfaces.size(), 6u);
  EXPECT_EQ(mesh->triangleCount(), 2u);
  // Merging has to shift the second part's indices by the three vertices before it. Without that,
  // the second triangle would draw the first one again.
  EXPECT_EQ(mesh->indices[3], 3u) << "the second part's triangle indexes its own vertices";
  eng::Material lamp = eng::ModelLook(file->materials[1]);
  // Vertices 0 to 2 belong to the painted part and 3 to 5 to the lamp. In surfaces, emission
  // starts at r and smoothness sits in a.
  for (size_t i = 0; i < 3; ++i) {
    const eng::Color &paint = mesh->colors[i], &lampColor = mesh->colors[i + 3];
    EXPECT_NEAR(paint.r, 0.9f, 1e-4f);
    EXPECT_NEAR(paint.g, 0.1f, 1e-4f);
    EXPECT_NEAR(lampColor.r, file->materials[1].baseColor.r, 1e-4f) << "the lamp is not painted";
    EXPECT_NEAR(lampColor.b, file->materials[1].baseColor.b, 1e-4f);
    EXPECT_NEAR(mesh->surfaces[i].a, eng::ModelLook(file->materials[0]).smoothness, 1e-4f);
    EXPECT_NEAR(mesh->surfaces[i + 3].r, lamp.emission.r, 1e-4f);
    EXPECT_NEAR(mesh->surfaces[i + 3].a, lamp.smoothness, 1e-4f);
  }
  auto* r = body->gameObject().GetComponent<eng::MeshRenderer>();
  // With the values stored per vertex, the shared material must stay at zero, or one part's look
  // would spread to the other.
  EXPECT_EQ(r->material.smoothness, 0) << "the vertices carry it";
  EXPECT_EQ(r->material.emission.r, 0);
  eng::Transform* glass = body->Find("Body.1");
  ASSERT_TRUE(glass) << "see-through parts are drawn apart";
  EXPECT_TRUE(glass->gameObject().GetComponent<eng::MeshRenderer>()->material.blended());
}

TEST(Model, AFileThatCannotBeReadDrawsNothingAndSaysSoOnce) {
  test::EngineFixture fx(FixtureDir());
  // Has to exist before the first Model wakes, or that message would be missed.
  eng::LogCapture log;
  // The repeated path shows that a failure is reported once per path, not once per object. The
  // third leaves the asset folder and is refused for the path itself, with its own reason.
  for (const char* path : {"models/Missing.glb", "models/Missing.glb", "../models/Hierarchy.gltf"}) {
    auto* g = eng::GameObject::Create("Prop");
    g->SetActive(false);
    g->AddComponent<eng::Model>()->model = path;
    g->SetActive(true);
    EXPECT_EQ(g->transform().childCount(), 0) << path;
    EXPECT_TRUE(g->GetComponent<eng::Model>()->nodes().empty());
  }
  EXPECT_EQ(log.Count("Model 'models/Missing.glb' cannot be read (file missing or unreadable); it draws empty"), 1);
  EXPECT_EQ(log.Count("Model '../models/Hierarchy.gltf' cannot be read (not a path under assets/); it draws empty"), 1);
}

}  // namespace
