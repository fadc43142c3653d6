/*
 * Turns JSON descriptions into object trees and object trees back into JSON. A parsed file stays
 * in a process-wide cache, and a build walks it recursively: it creates objects, fills component
 * fields through the type registry and records ids in a LoadContext, whose fixups run once the
 * tree stands. A fault in a description surfaces as a LayoutError, after BuildAll has discarded
 * what was made so far. The objects sleep until Engine::FinishBuild, which the Instantiate calls
 * run themselves and BuildScene leaves to its caller. Copying an object is a round trip through
 * Serialize and the same build.
 */
#include "platform/engine/Layout.hpp"

#include <map>
#include <utility>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {
namespace {

struct CachedFile {
  json doc;
  size_t bytes;  // the file's size, what an asynchronous load counts against its frame budget
};

// Inserting into a std::map leaves its other nodes in place, so a document reference from Load
// stays valid while a build reads further templates into the cache. Only Forget removes an entry.
std::map<std::string, CachedFile>& Cache() {
  // Never destroyed: freeing every parsed file node by node at exit cost each run a few
  // milliseconds for nothing.
  static auto* c = new std::map<std::string, CachedFile>;
  return *c;
}

// One rule for the whole process, shared by scene builds and FilesOf so that both skip the same
// roots. It starts as an empty function, which leaves nothing out.
Layout::LeaveOut& LeaveOutRule() {
  static Layout::LeaveOut rule;
  return rule;
}

std::set<std::string> LeftOut(const std::string& file, const json& doc) {
  return LeaveOutRule() ? LeaveOutRule()(file, doc) : std::set<std::string>{};
}

// A description that is no object or has no text id counts as kept, so a malformed one still goes
// on to BuildObject, which reports it.
bool IsLeftOut(const json& desc, const std::set<std::string>& leftOut) {
  if (leftOut.empty() || !desc.is_object() || !desc.contains("id") || !desc["id"].is_string()) return false;
  return leftOut.count(desc["id"].get<std::string>()) > 0;
}

// Cached by full path: engines on other assets folders (tests) must not see each other's files.
std::string CacheKey(const std::string& file) { return Paths::Join(Paths::Assets(), file); }

// The full set of keys an object may have. A key that BuildObject or ReadCommon learns to read
// must be added here too, or CheckKeys rejects the files that use it.
const char* const kObjectKeys[] = {"id", "name", "tag", "layer", "active", "position", "rotation",
                                   "scale", "components", "children", "template", "overrides"};

// Catches misspelt keys, which would otherwise be ignored silently. A template instance may not
// list components, since it changes the template's through "overrides"; a plain object has nothing
// to override. So {"template": "a.json", "components": []} fails on 'components'.
void CheckKeys(const json& desc, LoadContext& ctx, bool isTemplate) {
  for (auto& [key, _] : desc.items()) {
    bool known = false;
    for (const char* k : kObjectKeys) known = known || key == k;
    if (!known || (isTemplate && key == "components") || (!isTemplate && key == "overrides"))
      ctx.Fail("unknown key '" + key + "'");
  }
}

// Fields the JSON does not mention keep the value the component already has, which is what lets an
// override change a single setting. `skipTypeKeys` is for a component's own description, where
// "type" names the class; in an override "type" is looked up like any other field.
void ReadComponentFields(Component& c, const json& fields, LoadContext& ctx, bool skipTypeKeys) {
  const TypeInfo& type = *c.type();
  for (auto& [key, value] : fields.items()) {
    if (skipTypeKeys && key == "type") continue;
    // Every component has this switch, so it is handled ahead of the registered fields and never
    // looked up among them.
    if (key == "enabled") {
      bool on = true;
      Codec<bool>::Read(value, on, ctx);
      c.SetEnabled(on);
      continue;
    }
    // The field may be declared by a base type. FindField reports which one, and self() turns the
    // component into the pointer that type's reader expects.
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = type.FindField(key, &owner);
    if (!f) ctx.Fail("unknown field '" + key + "' of " + type.name);
    f->read(owner->self(&c), value, ctx);
  }
}

// Applies just the keys that are present. On a template instance this runs after the template is
// built, so {"template": "a.json", "layer": 5} changes the layer and keeps the template's tag,
// pose and active flag.
void ReadCommon(GameObject& g, const json& desc, LoadContext& ctx) {
  if (desc.contains("name")) Codec<std::string>::Read(desc["name"], g.name, ctx);
  if (desc.contains("tag")) {
    // Read into a plain string first: assigning it to the Tag is what updates the engine's index
    // of objects by tag.
    std::string tag;
    Codec<std::string>::Read(desc["tag"], tag, ctx);
    g.tag = std::move(tag);
  }
  if (desc.contains("layer")) {
    Codec<int>::Read(desc["layer"], g.layer, ctx);
    if (g.layer < 0 || g.layer > 31) ctx.Fail("layer must be 0 to 31");
  }
  Transform& t = g.transform();
  if (desc.contains("position")) {
    Vec3 p;
    Codec<Vec3>::Read(desc["position"], p, ctx);
    t.SetLocalPosition(p);
  }
  if (desc.contains("rotation")) {
    Quat q;
    Codec<Quat>::Read(desc["rotation"], q, ctx);
    t.SetLocalRotation(q);
  }
  if (desc.contains("scale")) {
    Vec3 s;
    Codec<Vec3>::Read(desc["scale"], s, ctx);
    t.SetLocalScale(s);
  }
  if (desc.contains("active")) {
    bool on = true;
    Codec<bool>::Read(desc["active"], on, ctx);
    g.SetActive(on);  // asleep while building: no callbacks yet
  }
  // The id goes to the context of the file that holds this description. For a template instance
  // that is the enclosing file, whose references can then name the instance, while ids inside the
  // template stay in the template's context.
  if (desc.contains("id")) {
    if (!desc["id"].is_string()) ctx.Fail("id must be a text");
    ctx.Register(desc["id"].get<std::string>(), &g);
  }
}

// Declared ahead because BuildObject and BuildChildren call each other.
GameObject* BuildObject(const json& desc, LoadContext& ctx, Transform* parent, const std::string& parentPath,
                        int sceneHandle, std::vector<GameObject*>& created);

void BuildChildren(const json& desc, GameObject& g, LoadContext& ctx, const std::string& path, int sceneHandle,
                   std::vector<GameObject*>& created) {
  if (!desc.contains("children")) return;
  if (!desc["children"].is_array()) ctx.Fail("children must be a list");
  for (const json& child : desc["children"]) BuildObject(child, ctx, &g.transform(), path, sceneHandle, created);
}

// Builds one object with its whole subtree and returns it still asleep. `created` receives the
// objects made without a parent; anything else hangs below one of them, so this list is enough to
// undo a build.
GameObject* BuildObject(const json& desc, LoadContext& ctx, Transform* parent, const std::string& parentPath,
                        int sceneHandle, std::vector<GameObject*>& created) {
  // A placeholder, so that a fault found before the name is known still tells under which parent
  // it lies.
  ctx.objectPath = parentPath + "/?";
  if (!desc.is_object()) ctx.Fail("an object is a JSON object, got " + desc.dump());
  // Checked by hand because value() below would throw the JSON library's own type error on a name
  // that is not a text, and callers catch LayoutError.
  if (desc.contains("name") && !desc["name"].is_string()) ctx.Fail("name must be a text, got " + desc["name"].dump());
  std::string name = desc.value("name", std::string("GameObject"));
  ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
  bool isTemplate = desc.contains("template");
  CheckKeys(desc, ctx, isTemplate);

  GameObject* g = nullptr;
  if (isTemplate) {
    if (!desc["template"].is_string()) ctx.Fail("template must be a file name");
    std::string file = desc["template"].get<std::string>();
    const json* doc = nullptr;
    // Caught and raised again through ctx, so the message also names the object that asked for the
    // template.
    try {
      doc = &Layout::Load(file);
    } catch (const LayoutError& e) {
      ctx.Fail(std::string("template: ") + e.what());
    }
    // The template's ids and paths are its own.
    LoadContext sub(file);
    // The template's root takes this object's place directly under `parent`; no wrapper object is
    // made. A template file may itself be an instance of another template, which this call then
    // resolves the same way.
    g = BuildObject(*doc, sub, parent, "", sceneHandle, created);
    sub.roots.push_back(g);
    // The template's references are settled here against its own ids. Overrides come later and are
    // read with `ctx`, so references in them go by the enclosing file's ids.
    sub.RunFixups();
    std::string path = parentPath.empty() ? g->name : parentPath + "/" + g->name;
    ctx.objectPath = path;
    ReadCommon(*g, desc, ctx);
    // Worked out again because ReadCommon may have renamed the object: a template root "Crate"
    // placed under "Room" with the name "Box" is "Room/Crate" until then and "Room/Box" after.
    ctx.objectPath = parentPath.empty() ? g->name : parentPath + "/" + g->name;
    if (desc.contains("overrides")) {
      // "Child/Path:Type" or "Type" for the template's root.
      if (!desc["overrides"].is_object()) ctx.Fail("overrides must be an object");
      for (auto& [key, fields] : desc["overrides"].items()) {
        // The last colon splits the key, so a child's name may contain colons: "A:B/C:Light" means
        // the component Light on the child "A:B/C". Without a colon the whole key is the type and
        // the root is meant.
        size_t colon = key.rfind(':');
        std::string where = colon == std::string::npos ? "" : key.substr(0, colon);
        std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
        Transform* t = where.empty() ? &g->transform() : g->transform().Find(where);
        if (!t) ctx.Fail("override names no child '" + where + "'");
        const TypeInfo* type = Registry::Find(typeName);
        if (!type) ctx.Fail("unknown component type '" + typeName + "'");
        // Takes the first match, which may be of a derived type. When an object has several
        // components of one type, an override reaches only the first.
        Component* c = t->gameObject().GetComponent(*type);
        if (!c) ctx.Fail("override: no component '" + typeName + "' on '" + t->gameObject().name + "'");
        if (!fields.is_object()) ctx.Fail("override of " + typeName + " must be an object");
        ReadComponentFields(*c, fields, ctx, false);
      }
    }
    // Children listed beside the template are added to those it brings. They come after the
    // overrides, which therefore see the template's own children only.
    BuildChildren(desc, *g, ctx, ctx.objectPath, sceneHandle, created);
    return g;
  }

  g = parent ? Engine::Get().CreateObject(name, parent) : Engine::Get().CreateBuildRoot(name, sceneHandle);
  if (!parent) created.push_back(g);
  // A copy, because building children overwrites ctx.objectPath while each child still needs this
  // path as its prefix.
  std::string path = ctx.objectPath;
  ReadCommon(*g, desc, ctx);
  if (desc.contains("components")) {
    if (!desc["components"].is_array()) ctx.Fail("components must be a list");
    for (const json& cs : desc["components"]) {
      ctx.objectPath = path;
      if (!cs.is_object() || !cs.contains("type") || !cs["type"].is_string())
        ctx.Fail("a component needs a \"type\"");
      std::string typeName = cs["type"].get<std::string>();
      const TypeInfo* type = Registry::Find(typeName);
      if (!type) ctx.Fail("unknown component type '" + typeName + "'");
      Component* c = g->AddComponent(*type);
      if (!c) ctx.Fail("component type '" + typeName + "' cannot be created");
      ReadComponentFields(*c, cs, ctx, true);
    }
  }
  BuildChildren(desc, *g, ctx, path, sceneHandle, created);
  return g;
}

// Builds roots of a layout under `parent` (or as scene roots), but for those left out; undoes
// everything on error.
std::vector<GameObject*> BuildAll(const json& descs, LoadContext& ctx, Transform* parent, int sceneHandle,
                                  const std::set<std::string>& leftOut = {}) {
  // An object that fails halfway is already in `created` but not yet in `roots`, so the undo works
  // from `created`.
  std::vector<GameObject*> created, roots;
  try {
    for (const json& desc : descs) {
      if (IsLeftOut(desc, leftOut)) {
        // The id is registered with no object behind it, so that a reference to it counts as known
        // and reads as empty.
        ctx.Register(desc["id"].get<std::string>(), nullptr);
        continue;
      }
      GameObject* g = BuildObject(desc, ctx, parent, "", sceneHandle, created);
      roots.push_back(g);
      ctx.roots.push_back(g);
    }
    // Waits until every root is built, so that a reference may name an object further down the
    // file.
    ctx.RunFixups();
  } catch (...) {
    Engine::Get().DiscardBuild(created);
    throw;
  }
  return roots;
}

// Lists template names in the order first met, each once: three crates from one file give one
// entry. Malformed parts are passed over, and the templates themselves are not opened.
void CollectTemplates(const json& desc, std::vector<std::string>& out) {
  if (!desc.is_object()) return;
  if (desc.contains("template") && desc["template"].is_string()) {
    std::string f = desc["template"].get<std::string>();
    if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
  }
  if (desc.contains("children") && desc["children"].is_array())
    for (const json& c : desc["children"]) CollectTemplates(c, out);
}

// Order matters. The pose is in world space, so the parent comes first: under an unrotated,
// unscaled parent at x = 10, position x = 12 becomes a local x of 2. FinishBuild comes last, so
// that components wake with their final parent and pose.
GameObject* FinishInstance(GameObject* g, Vec3 position, Quat rotation, Transform* parent) {
  if (parent) {
    g->transform().SetParent(parent, false);
  }
  g->transform().SetPosition(position);
  g->transform().SetRotation(rotation);
  Engine::Get().FinishBuild({g});
  return g;
}

}  // namespace

// Does not throw on a bad list: the fault is logged and the result is empty. One entry that is not
// a text rejects the whole list.
std::vector<std::string> Layout::BuildList() {
  try {
    const json& doc = Load("scenes/build.json");
    std::vector<std::string> names;
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
      throw LayoutError("scenes/build.json: expected {\"scenes\": [names]}");
    for (const json& n : doc["scenes"]) {
      if (!n.is_string()) throw LayoutError("scenes/build.json: scene names are texts");
      names.push_back(n.get<std::string>());
    }
    return names;
  } catch (const LayoutError& e) {
    Log::Error(e.what());
    return {};
  }
}

std::string Layout::ScenePath(const std::string& sceneName) { return "scenes/" + sceneName + ".json"; }

// The cached entry of a file, read and parsed on first use.
static const CachedFile& LoadCached(const std::string& file) {
  std::string path = CacheKey(file);
  auto it = Cache().find(path);
  if (it != Cache().end()) return it->second;
  // A plain text test, so a name such as "a..b.json" is refused as well.
  if (file.find("..") != std::string::npos || (!file.empty() && file[0] == '/'))
    throw LayoutError(file + ": files are named relative to the assets folder");
  auto text = ReadFile(path);
  if (!text) throw LayoutError(file + ": cannot be read");
  json doc;
  try {
    doc = json::parse(*text);
  } catch (const json::exception& e) {  // a syntax error, or a number too large for a double
    throw LayoutError(file + ": not valid JSON: " + e.what());
  }
  // Reached only after a successful parse. A failed load leaves nothing in the cache, and the next
  // call tries the disk again.
  return Cache().emplace(path, CachedFile{std::move(doc), text->size()}).first->second;
}

const json& Layout::Load(const std::string& file) { return LoadCached(file).doc; }

size_t Layout::Preload(const std::string& file) {
  try {
    return LoadCached(file).bytes;
  } catch (const LayoutError&) {
    return 0;
  }
}

// References that Load gave out for this file dangle afterwards, so it must not be called while
// one is in use.
void Layout::Forget(const std::string& file) { Cache().erase(CacheKey(file)); }

// Looks in the cache only: a file not loaded yet gives an empty list, just like one without
// templates. Roots the leave-out rule names are skipped, so their templates are not listed on
// their account.
std::vector<std::string> Layout::FilesOf(const std::string& file) {
  std::vector<std::string> out;
  auto it = Cache().find(CacheKey(file));
  if (it == Cache().end()) return out;
  const json& doc = it->second.doc;
  if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
    std::set<std::string> leftOut = LeftOut(file, doc);
    for (const json& o : doc["objects"])
      if (!IsLeftOut(o, leftOut)) CollectTemplates(o, out);
  } else
    CollectTemplates(doc, out);
  return out;
}

Layout::LeaveOut Layout::SetLeaveOut(LeaveOut leaveOut) { return std::exchange(LeaveOutRule(), std::move(leaveOut)); }

// A scene's objects; `whole` builds the ones the leave-out rule names too.
static std::vector<GameObject*> BuildSceneObjects(const std::string& file, int sceneHandle, bool whole) {
  const json& doc = Layout::Load(file);
  LoadContext ctx(file);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw LayoutError(file + ": a scene layout is {\"objects\": [...]}");
  for (auto& [key, _] : doc.items())
    if (key != "objects" && key != "name") throw LayoutError(file + ": unknown key '" + key + "'");
  return BuildAll(doc["objects"], ctx, nullptr, sceneHandle, whole ? std::set<std::string>{} : LeftOut(file, doc));
}

std::vector<GameObject*> Layout::BuildScene(const std::string& file, int sceneHandle) {
  return BuildSceneObjects(file, sceneHandle, false);
}

GameObject* Layout::Instantiate(const std::string& templateFile, Vec3 position, Quat rotation, Transform* parent) {
  try {
    // Wrapped as a description with nothing but a template key, so that the template branch of
    // BuildObject does the work.
    json desc = {{"template", templateFile}};
    LoadContext ctx(templateFile);
    auto roots = BuildAll(json::array({desc}), ctx, nullptr, Engine::Get().activeSceneHandle());
    // One description and nothing left out means exactly one root. It was built without a parent,
    // so that a failure can be undone from the root, and moves under `parent` only now.
    return FinishInstance(roots[0], position, rotation, parent);
  } catch (const LayoutError& e) {
    Log::Error(std::string("Cannot create from template: ") + e.what());
    return nullptr;
  }
}

// Copies what Serialize writes, so a component without a type record is dropped and state outside
// the registered fields starts at its defaults.
GameObject* Layout::Instantiate(GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  SaveContext save;
  json desc = Serialize(original, save);
  LoadContext ctx("copy of " + original.name);
  // Hands the loader the table of objects outside the tree, so that references to them lead to the
  // same objects as in the original.
  ctx.external = save.external;
  try {
    auto roots = BuildAll(json::array({desc}), ctx, nullptr, Engine::Get().activeSceneHandle());
    return FinishInstance(roots[0], position, rotation, parent);
  } catch (const LayoutError& e) {
    Log::Error(std::string("Cannot copy an object: ") + e.what());
    return nullptr;
  }
}

GameObject* Layout::Instantiate(GameObject& original, Transform* parent) {
  return Instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

void Layout::Validate(const std::string& file) {
  const json& doc = Load(file);
  LoadContext ctx(file);
  std::vector<GameObject*> roots;
  LogCapture log;  // faults a build leaves out with an error are faults here too
  if (doc.is_object() && doc.contains("objects")) {
    roots = BuildSceneObjects(file, -2, true);
  } else {
    roots = BuildAll(json::array({json{{"template", file}}}), ctx, nullptr, -2);
  }
  Engine::Get().DiscardBuild(roots);
  // The objects are gone by now, so throwing leaves nothing behind. The first logged error becomes
  // the exception; warnings pass.
  for (const LogEntry& e : log.entries())
    if (e.level == LogLevel::Error) throw LayoutError(e.text);
}

json Layout::Serialize(const GameObject& root, SaveContext& ctx) {
  // Numbers the tree depth first, "$0" for the root, "$1" for its first child and so on, before
  // any field is written, so that a field can refer to an object that comes later.
  std::function<void(const GameObject&)> number = [&](const GameObject& g) {
    std::string id = std::to_string(ctx.local.size());
    id.insert(id.begin(), '$');
    ctx.local[&g] = std::move(id);
    for (Transform* c : g.transform().children()) number(c->gameObject());
  };
  // Only the outermost call numbers; the recursive calls find the ids in place. A SaveContext
  // therefore serves one tree, and a new tree needs a fresh one.
  if (ctx.local.empty()) number(root);

  const Transform& t = root.transform();
  // The object's own active flag is saved, not its state in the hierarchy, so a child that is off
  // only because of its parent is still saved as on.
  json desc = {{"id", ctx.local[&root]},
               {"name", root.name},
               {"tag", root.tag.str()},
               {"layer", root.layer},
               {"active", root.activeSelf()},
               {"position", Codec<Vec3>::Write(t.localPosition(), ctx)},
               {"rotation", Codec<Quat>::Write(t.localRotation(), ctx)},
               {"scale", Codec<Vec3>::Write(t.localScale(), ctx)}};
  json comps = json::array();
  for (auto& c : root.components()) {
    if (!c->alive() || !c->type()) continue;
    json cs = {{"type", c->type()->name}, {"enabled", c->enabled()}};
    // Goes from the most derived type to its bases. A name already present is kept, so a derived
    // field hides a base field of the same name, and "type" and "enabled" cannot be overwritten.
    for (const TypeInfo* type = c->type(); type; type = type->base())
      for (const FieldInfo& f : type->fields)
        if (!cs.contains(f.name)) cs[f.name] = f.write(type->self(c.get()), ctx);
    comps.push_back(cs);
  }
  desc["components"] = comps;
  json kids = json::array();
  for (Transform* c : t.children())
    if (c->gameObject().alive()) kids.push_back(Serialize(c->gameObject(), ctx));
  desc["children"] = kids;
  return desc;
}

}  // namespace eng
