#include "platform/physics/PhysicsWorld.hpp"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Internal.hpp"
#include "platform/physics/MeshLeafGrid.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace eng {
namespace {

PhysicsWorld* g_world = nullptr;

[[maybe_unused]] const bool registered = Engine::RegisterSubsystem([] { return std::make_unique<PhysicsWorld>(); });

BodyEntry* BodyOf(const btCollisionObject* o) {
  return o->getUserIndex() == kBody ? static_cast<BodyEntry*>(o->getUserPointer()) : nullptr;
}
ColliderEntry* StandaloneOf(const btCollisionObject* o) {
  return o->getUserIndex() == kStandalone ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
}
// The body an object belongs to or reports for.
BodyEntry* OwnerOf(const btCollisionObject* o) {
  if (BodyEntry* b = BodyOf(o)) return b;
  ColliderEntry* c = StandaloneOf(o);
  return c ? c->owner : nullptr;
}
std::uint64_t IdOf(const btCollisionObject* o) {
  if (BodyEntry* b = BodyOf(o)) return b->id;
  return StandaloneOf(o)->id;
}

// Bullet scales velocity by (1 - d)^dt; drag here takes 0.02 * drag off each 0.02 s step.
float BulletDamping(float drag) {
  return 1 - std::pow(Clamp01(1 - 0.02f * std::max(drag, 0.0f)), 50.0f);
}

btTransform Pose(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

// What btDbvtBroadphase::setAabb does when handed the box a leaf among the moving ones already
// has: the leaf's box holds it, so the tree is left alone and the proxy only goes to the head
// of the current stage's list (besides a counter that feeds nothing but a statistic). Done
// here, that is a few stores instead of a walk through the box arithmetic. A proxy in the tree
// of still leaves goes through setAabb, which moves it back among the moving ones.
void KeepAmongMoving(btDbvtBroadphase& broadphase, btDbvtProxy* p) {
  if (p->stage == btDbvtBroadphase::STAGECOUNT) {
    broadphase.setAabb(p, p->m_aabbMin, p->m_aabbMax, nullptr);
    return;
  }
  btDbvtProxy*& from = broadphase.m_stageRoots[p->stage];
  if (p->links[0]) p->links[0]->links[1] = p->links[1];
  else from = p->links[1];
  if (p->links[1]) p->links[1]->links[0] = p->links[0];
  btDbvtProxy*& to = broadphase.m_stageRoots[broadphase.m_stageCurrent];
  p->stage = broadphase.m_stageCurrent;
  p->links[0] = nullptr;
  p->links[1] = to;
  if (to) to->links[0] = p;
  to = p;
}

// The pose of a collider's shape: its transform with the centre offset.
btTransform ShapePose(const Collider& c) {
  const Transform& t = c.transform();
  Vec3 offset = Scale(c.center, t.lossyScale());
  return Pose(t.position() + t.rotation() * offset, t.rotation());
}

}  // namespace

struct LayerFilter final : btOverlapFilterCallback {
  const PhysicsWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    BodyEntry* ba = BodyOf(a);
    BodyEntry* bb = BodyOf(b);
    if (!ba && !bb) return false;  // scenery and triggers among themselves
    if (OwnerOf(a) == OwnerOf(b)) return false;
    ColliderEntry* ta = StandaloneOf(a);
    ColliderEntry* tb = StandaloneOf(b);
    bool trigger = (ta && ta->trigger) || (tb && tb->trigger);
    if (!trigger && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return world->LayersCollide(a->getUserIndex2(), b->getUserIndex2());
  }
};

// Bullet's pools hold 4096 contact manifolds and as many pair algorithms by default, some 4 MB
// written through before the first frame; a level's cars keep far fewer alive at once, and
// Bullet takes any beyond its pool from the heap.
static btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

// Collects the broadphase leaves whose boxes meet a box, in the broadphase's own order.
struct LeafGatherer final : btBroadphaseAabbCallback {
  std::vector<btBroadphaseProxy*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    out->push_back(const_cast<btBroadphaseProxy*>(proxy));
    return true;
  }
};

struct RayAreaState {
  bool active = false;
  btVector3 min, max;
  std::vector<btBroadphaseProxy*> leaves;
  unsigned gatheredAt = ~0u;  // PhysicsWorld::changes_ when they were gathered
  // Of those, the ones that rays with one mask and ignored body may hit, in the same order.
  std::vector<btBroadphaseProxy*> hittable;
  bool hittableKept = false;
  unsigned hittableMask = 0;
  const BodyEntry* hittableIgnore = nullptr;
};

struct BulletParts {
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerFilter filter;
  RayAreaState area;
};

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<BulletParts>()) {
  bt_->filter.world = this;
  bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
  bt_->world.setGravity(ToBt(gravity_));
  bt_->world.setForceUpdateAllAabbs(false);
  g_world = this;
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& c : colliders_) {
    if (c->object) bt_->world.removeCollisionObject(c->object.get());
    if (c->c) c->c->entry_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->inWorld) bt_->world.removeRigidBody(b->body.get());
    if (b->rb) b->rb->entry_ = nullptr;
  }
  if (g_world == this) g_world = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return Engine::Exists() ? g_world : nullptr; }

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bt_->world; }

void PhysicsWorld::SetGravity(Vec3 g) {
  gravity_ = g;
  bt_->world.setGravity(ToBt(g));
  for (auto& b : bodies_)
    if (b->gravity && !b->kinematic) b->body->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers are 0 to 31");
    return;
  }
  ignore_[size_t(a * 32 + b)] = ignore;
  ignore_[size_t(b * 32 + a)] = ignore;
  // Pairs found under the old matrix are dropped; the broadphase finds the allowed ones again.
  ++changes_;
  for (auto& body : bodies_)
    if (body->inWorld) bt_->world.refreshBroadphaseProxy(body->body.get());
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return !ignore_[size_t(a * 32 + b)];
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& rb) {
  auto b = std::make_unique<BodyEntry>();
  b->id = nextId_++;
  b->rb = &rb;
  b->shape = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->shape.get());
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserIndex(kBody);
  b->body->setUserPointer(b.get());
  b->body->setActivationState(DISABLE_DEACTIVATION);
  b->body->setLinearVelocity(ToBt(rb.pendingVelocity_));
  b->body->setAngularVelocity(ToBt(rb.pendingAngular_));
  rb.entry_ = b.get();
  bodies_.push_back(std::move(b));
  structureDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyEntry* b = rb.entry_;
  if (!b) return;
  rb.pendingVelocity_ = FromBt(b->body->getLinearVelocity());
  rb.pendingAngular_ = FromBt(b->body->getAngularVelocity());
  ++changes_;
  if (b->inWorld) bt_->world.removeRigidBody(b->body.get());
  for (auto& c : colliders_)
    if (c->owner == b) {
      c->owner = nullptr;
      c->isNew = true;  // placed again: as scenery or under another body
    }
  std::erase_if(triggerPairs_, [&](auto& p) { return p.second == b->id; });
  std::erase_if(contactPairs_, [&](auto& p) { return p.first == b->id || p.second == b->id; });
  rb.entry_ = nullptr;
  std::erase_if(bodies_, [&](auto& e) { return e.get() == b; });
  structureDirty_ = true;
}

void PhysicsWorld::Add(Collider& c) {
  auto e = std::make_unique<ColliderEntry>();
  e->id = nextId_++;
  e->c = &c;
  c.entry_ = e.get();
  colliders_.push_back(std::move(e));
  structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderEntry* e = c.entry_;
  if (!e) return;
  ++changes_;
  if (e->object) bt_->world.removeCollisionObject(e->object.get());
  if (e->owner && !e->standalone) {
    auto* compound = static_cast<btCompoundShape*>(e->owner->shape.get());
    if (e->shape && e->owner->shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) compound->removeChildShape(e->shape.get());
    std::erase(e->owner->children, e);
    e->owner->dirty = true;
  }
  std::uint64_t id = e->id;
  std::erase_if(triggerPairs_, [&](auto& p) { return p.first == id || p.second == id; });
  std::erase_if(contactPairs_, [&](auto& p) { return p.first == id || p.second == id; });
  c.entry_ = nullptr;
  std::erase_if(colliders_, [&](auto& x) { return x.get() == e; });
  structureDirty_ = true;
}

// ---- bringing Bullet up to date ------------------------------------------------------------

void PhysicsWorld::Rebuild() {
  structureDirty_ = false;
  ++changes_;
  for (auto& up : colliders_) {
    ColliderEntry& e = *up;
    Collider& c = *e.c;
    BodyEntry* owner = nullptr;
    for (Transform* t = &c.transform(); t && !owner; t = t->parent())
      if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->entry_) owner = rb->entry_;
    bool standalone = c.isTrigger || !owner || dynamic_cast<MeshCollider*>(&c);
    if (!e.isNew && owner == e.owner && standalone == e.standalone) continue;
    bool scenery = standalone && !c.isTrigger;
    if (!e.shapeMade || scenery != e.scenery) {
      // A shape in use by Bullet goes only once nothing refers to it any more (below).
      if (e.object) {
        bt_->world.removeCollisionObject(e.object.get());
        e.object.reset();
      }
      if (e.owner && !e.standalone && e.shape && e.owner->shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE)
        static_cast<btCompoundShape*>(e.owner->shape.get())->removeChildShape(e.shape.get());
      e.shapeMade = true;
      e.scenery = scenery;
      e.shape = c.MakeShape(c.transform().lossyScale(), scenery);
      if (!e.shape) Log::Error("Collider on '" + c.gameObject().name + "' has no shape and collides with nothing");
    }
    if (e.owner && !e.standalone) e.owner->dirty = true;
    if (owner && !standalone) owner->dirty = true;
    if (e.object && !standalone) {
      bt_->world.removeCollisionObject(e.object.get());
      e.object.reset();
    }
    e.isNew = false;
    e.owner = owner;
    e.standalone = standalone;
    e.trigger = c.isTrigger;
    if (standalone && !e.object && e.shape) {
      e.object = std::make_unique<btCollisionObject>();
      e.object->setCollisionShape(e.shape.get());
      e.object->setUserIndex(kStandalone);
      e.object->setUserPointer(&e);
      int flags = btCollisionObject::CF_STATIC_OBJECT;
      if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      e.object->setCollisionFlags(flags);
      e.layer = c.gameObject().layer;
      e.object->setUserIndex2(e.layer);
      e.object->setWorldTransform(ShapePose(c));
      e.version = c.transform().version();
      c.transform().Watch();
      bt_->world.addCollisionObject(e.object.get());
    }
  }
  for (auto& b : bodies_)
    if (b->dirty) RebuildBody(*b);
}

void PhysicsWorld::RebuildBody(BodyEntry& b) {
  Rigidbody& rb = *b.rb;
  ++changes_;
  if (b.inWorld) bt_->world.removeRigidBody(b.body.get());
  b.inWorld = false;
  b.dirty = false;
  b.children.clear();
  for (auto& c : colliders_)
    if (c->owner == &b && !c->standalone && c->shape) b.children.push_back(c.get());

  const Transform& t = rb.transform();
  Vec3 pos = t.position();
  Quat rot = t.rotation();
  btTransform comPose = Pose(pos + rot * rb.centerOfMass, rot);
  std::unique_ptr<btCollisionShape> shape;
  if (b.children.empty()) {
    shape = std::make_unique<btEmptyShape>();
  } else {
    auto compound = std::make_unique<btCompoundShape>(false, int(b.children.size()));
    btTransform inv = comPose.inverse();
    for (ColliderEntry* c : b.children) compound->addChildShape(inv * ShapePose(*c->c), c->shape.get());
    shape = std::move(compound);
  }
  b.kinematic = rb.isKinematic;
  b.gravity = rb.useGravity;
  b.mass = std::max(rb.mass, 1e-4f);
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.com = rb.centerOfMass;
  b.layer = rb.gameObject().layer;

  btVector3 inertia(0, 0, 0);
  float mass = b.kinematic ? 0 : b.mass;
  if (mass > 0) {
    if (b.children.empty()) inertia = btVector3(1, 1, 1) * mass;
    else shape->calculateLocalInertia(mass, inertia);
  }
  b.body->setCollisionShape(shape.get());
  b.shape = std::move(shape);  // the old shape goes only now that the body no longer uses it
  b.body->setMassProps(mass, inertia);
  b.body->updateInertiaTensor();
  int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
  b.body->setDamping(BulletDamping(b.drag), BulletDamping(b.angularDrag));
  b.body->setUserIndex2(b.layer);
  b.body->setCenterOfMassTransform(comPose);
  if (b.kinematic) {
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
  }
  bt_->world.addRigidBody(b.body.get());
  b.body->setGravity(b.gravity && !b.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  b.inWorld = true;
  b.version = t.version();
  b.prevPos = b.currPos = pos;
  b.prevRot = b.currRot = rot;
}

void PhysicsWorld::SyncBody(BodyEntry& b) {
  Rigidbody& rb = *b.rb;
  if (rb.isKinematic != b.kinematic || std::max(rb.mass, 1e-4f) != b.mass || rb.drag != b.drag ||
      rb.angularDrag != b.angularDrag || !(rb.centerOfMass == b.com)) {
    btVector3 v = b.body->getLinearVelocity(), w = b.body->getAngularVelocity();
    bool wasKinematic = b.kinematic;
    RebuildBody(b);
    if (!b.kinematic && !wasKinematic) {
      b.body->setLinearVelocity(v);
      b.body->setAngularVelocity(w);
    }
    return;
  }
  if (rb.useGravity != b.gravity) {
    b.gravity = rb.useGravity;
    b.body->setGravity(b.gravity && !b.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  }
  if (rb.gameObject().layer != b.layer) {
    b.layer = rb.gameObject().layer;
    b.body->setUserIndex2(b.layer);
    ++changes_;
    bt_->world.refreshBroadphaseProxy(b.body.get());
  }
  if (rb.transform().version() != b.version) TakePose(b);
}

// The body was moved by game code or by a parent: Bullet takes the transform's pose.
void PhysicsWorld::TakePose(BodyEntry& b) {
  const Rigidbody& rb = *b.rb;
  const Transform& t = rb.transform();
  b.version = t.version();
  Vec3 pos = t.position();
  Quat rot = t.rotation();
  btTransform comPose = Pose(pos + rot * rb.centerOfMass, rot);
  if (b.kinematic) {
    b.body->setWorldTransform(comPose);  // Bullet derives its velocity from the move
  } else {
    b.body->setCenterOfMassTransform(comPose);
    b.prevPos = pos;
    b.prevRot = rot;
  }
  b.currPos = pos;
  b.currRot = rot;
  ++changes_;
  bt_->world.updateSingleAabb(b.body.get());
}

void PhysicsWorld::PlaceStandalone(ColliderEntry& e) {
  const Collider& c = *e.c;
  int layer = c.gameObject().layer;
  if (layer != e.layer) {
    e.layer = layer;
    e.object->setUserIndex2(layer);
    if (e.object->getBroadphaseHandle()) bt_->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
        e.object->getBroadphaseHandle(), &bt_->dispatcher);
  }
  unsigned v = c.transform().version();
  if (v == e.version) return;
  e.version = v;
  e.object->setWorldTransform(ShapePose(c));
  ++changes_;
  bt_->world.updateSingleAabb(e.object.get());
}

void PhysicsWorld::Sync() {
  if (structureDirty_) Rebuild();
  for (auto& b : bodies_) SyncBody(*b);
  // Standalone colliders watch their transforms: with none touched since they were last placed,
  // only a layer can have changed.
  bool moved = Transform::watchedVersion() != placedAt_;
  for (auto& c : colliders_)
    if (c->object && (moved || c->c->gameObject().layer != c->layer)) PlaceStandalone(*c);
  placedAt_ = Transform::watchedVersion();
}

// Wheels cast several rays a step; walking every piece of scenery for each is most of their
// cost. Standalone colliders move only with their transforms, which they watch, so with no
// watched transform touched since they were last placed they stand where Bullet has them.
// Their layer changes are read by the query filter itself, and reach the pair cache with the
// next step's Sync.
void PhysicsWorld::SyncForQuery() {
  if (structureDirty_ || Transform::watchedVersion() != placedAt_) return Sync();
  for (auto& b : bodies_) SyncBody(*b);
}

void PhysicsWorld::FrameBegin() {
  for (auto& b : bodies_) {
    if (b->drawnVersion == ~0u) continue;
    Transform& t = b->rb->transform();
    // Untouched since it was drawn: back to the physics pose. Moved meanwhile: Sync takes the move.
    if (t.version() == b->drawnVersion) {
      t.SetPositionAndRotation(b->currPos, b->currRot);
      b->version = t.version();
    }
    b->drawnVersion = ~0u;
  }
  Sync();
}

void PhysicsWorld::AfterLateUpdate() {
  if (Application::isHeadless()) return;  // nothing is drawn
  for (auto& b : bodies_) {
    if (b->kinematic || !b->rb->interpolate) continue;
    Transform& t = b->rb->transform();
    if (t.version() != b->version) continue;  // moved by game code this frame: shown where it was put
    t.SetPositionAndRotation(b->rb->InterpolatedPosition(), b->rb->InterpolatedRotation());
    b->drawnVersion = t.version();
  }
}

// ---- stepping -----------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
  Sync();
  for (auto& b : bodies_) b->preStepVelocity = b->kinematic ? Vec3{} : FromBt(b->body->getLinearVelocity());
  ++changes_;
  // Bullet works out every awake object's box again each step. Scenery and triggers change
  // theirs only when PlaceStandalone moves them, so after their first step (which widens the
  // box they were added with by the contact margin) they sleep and that pass skips them. Each
  // is still restaged once a step, as handing it its box would, which keeps it among the
  // broadphase's moving leaves, where it has always been: left alone, it would move to the
  // tree of still ones, the broadphase would meet pairs in another order, and the solver,
  // taking contacts in that order, would drive the cars a little differently.
  for (auto& c : colliders_)
    if (c->object && c->object->getActivationState() == ISLAND_SLEEPING)
      KeepAmongMoving(bt_->broadphase, static_cast<btDbvtProxy*>(c->object->getBroadphaseHandle()));
  bt_->world.stepSimulation(dt, 0, dt);
  for (auto& c : colliders_)
    if (c->object && c->object->getActivationState() != ISLAND_SLEEPING)
      c->object->setActivationState(ISLAND_SLEEPING);
  WriteBack();
  DeliverEvents();
}

void PhysicsWorld::WriteBack() {
  for (auto& b : bodies_) {
    Transform& t = b->rb->transform();
    b->prevPos = b->currPos;
    b->prevRot = b->currRot;
    if (b->kinematic) {
      b->currPos = t.position();
      b->currRot = t.rotation();
      continue;
    }
    const btTransform& pose = b->body->getCenterOfMassTransform();
    Quat rot = FromBt(pose.getRotation()).Normalized();
    Vec3 pos = FromBt(pose.getOrigin()) - rot * b->com;
    t.SetPositionAndRotation(pos, rot);
    b->version = t.version();
    b->currPos = pos;
    b->currRot = rot;
  }
}

Collider* PhysicsWorld::ChildCollider(const btCollisionObject* obj, int childIndex) const {
  if (ColliderEntry* c = StandaloneOf(obj)) return c->c;
  BodyEntry* b = BodyOf(obj);
  if (!b || b->children.empty()) return nullptr;
  if (childIndex < 0 || childIndex >= int(b->children.size())) childIndex = 0;
  return b->children[size_t(childIndex)]->c;
}

namespace {

// Calls `f` on every enabled component of `g`; callbacks may add, remove or destroy components.
template <class F>
void ForComponents(GameObject* g, F&& f) {
  if (!g) return;
  std::vector<Ref<Component>> list;
  for (auto& c : g->components()) list.emplace_back(c.get());
  for (auto& r : list)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) f(*c);
}

struct TriggerEvent {
  bool enter;
  Ref<Collider> trigger, other;
};

struct ContactSide {
  Ref<GameObject> receiver;
  Ref<Collider> otherCollider;
  Ref<Rigidbody> otherBody;
  Vec3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

struct ContactEvent {
  bool enter;
  ContactSide side[2];
};

GameObject* Receiver(const btCollisionObject* o) {
  if (BodyEntry* b = BodyOf(o)) return &b->rb->gameObject();
  return &StandaloneOf(o)->c->gameObject();
}

}  // namespace

void PhysicsWorld::DeliverEvents() {
  std::set<std::pair<std::uint64_t, std::uint64_t>> triggers, contacts;
  std::map<std::uint64_t, Collider*> byId;
  std::vector<TriggerEvent> triggerEvents;
  std::vector<ContactEvent> contactEvents;
  btCollisionDispatcher& d = bt_->dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    ColliderEntry* ta = StandaloneOf(a);
    ColliderEntry* tb = StandaloneOf(b);
    bool trigger = (ta && ta->trigger) || (tb && tb->trigger);
    if (trigger) {
      bool triggerIsA = ta && ta->trigger;
      ColliderEntry* t = triggerIsA ? ta : tb;
      const btCollisionObject* other = triggerIsA ? b : a;
      if (!BodyOf(other)) continue;
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        if (pt.getDistance() > 0) continue;
        Collider* oc = ChildCollider(other, triggerIsA ? pt.m_index1 : pt.m_index0);
        if (!oc || !oc->entry_ || !LayersCollide(t->c->gameObject().layer, oc->gameObject().layer)) continue;
        auto key = std::make_pair(t->id, oc->entry_->id);
        byId[t->id] = t->c;
        byId[oc->entry_->id] = oc;
        if (triggers.insert(key).second && !triggerPairs_.count(key))
          triggerEvents.push_back({true, Ref<Collider>(t->c), Ref<Collider>(oc)});
      }
      continue;
    }
    const btManifoldPoint* first = nullptr;
    std::vector<ContactPoint> points;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() > 0.001f) continue;
      if (!first) first = &pt;
      points.push_back({FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                        FromBt(pt.m_normalWorldOnB), pt.getDistance()});
    }
    if (!first) continue;
    std::uint64_t ia = IdOf(a), ib = IdOf(b);
    auto key = std::minmax(ia, ib);
    if (!contacts.insert(key).second || contactPairs_.count(key)) continue;
    BodyEntry* ba = BodyOf(a);
    BodyEntry* bb = BodyOf(b);
    Vec3 va = ba ? ba->preStepVelocity : Vec3{};
    Vec3 vb = bb ? bb->preStepVelocity : Vec3{};
    ContactEvent e;
    e.enter = true;
    e.side[0] = {Receiver(a), ChildCollider(b, first->m_index1), bb ? bb->rb : nullptr, va - vb, points};
    std::vector<ContactPoint> flipped = points;
    for (auto& p : flipped) p.normal = -p.normal;
    e.side[1] = {Receiver(b), ChildCollider(a, first->m_index0), ba ? ba->rb : nullptr, vb - va, flipped};
    contactEvents.push_back(std::move(e));
  }
  // Pairs no longer touching; pairs whose collider went away were dropped when it did.
  auto idCollider = [&](std::uint64_t id) -> Collider* {
    for (auto& c : colliders_)
      if (c->id == id) return c->c;
    return nullptr;
  };
  for (auto& key : triggerPairs_)
    if (!triggers.count(key)) triggerEvents.push_back({false, idCollider(key.first), idCollider(key.second)});
  auto sideOf = [&](std::uint64_t id) -> std::pair<GameObject*, Collider*> {
    for (auto& b : bodies_)
      if (b->id == id) return {&b->rb->gameObject(), b->children.empty() ? nullptr : b->children[0]->c};
    Collider* c = idCollider(id);
    return {c ? &c->gameObject() : nullptr, c};
  };
  for (auto& key : contactPairs_) {
    if (contacts.count(key)) continue;
    auto [ga, ca] = sideOf(key.first);
    auto [gb, cb] = sideOf(key.second);
    ContactEvent e;
    e.enter = false;
    e.side[0] = {ga, cb, cb ? cb->attachedRigidbody() : nullptr, {}, {}};
    e.side[1] = {gb, ca, ca ? ca->attachedRigidbody() : nullptr, {}, {}};
    contactEvents.push_back(std::move(e));
  }
  triggerPairs_ = std::move(triggers);
  contactPairs_ = std::move(contacts);

  for (const TriggerEvent& e : triggerEvents) {
    Collider* t = e.trigger.get();
    if (!t || !e.other) continue;
    ForComponents(&t->gameObject(), [&](Component& c) {
      if (Collider* o = e.other.get()) {
        if (e.enter) c.OnTriggerEnter(*o);
        else c.OnTriggerExit(*o);
      }
    });
  }
  for (const ContactEvent& e : contactEvents) {
    for (const ContactSide& s : e.side) {
      Collision col;
      col.collider = s.otherCollider.get();
      col.rigidbody = s.otherBody.get();
      col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : (col.collider ? &col.collider->gameObject() : nullptr);
      col.transform = col.gameObject ? &col.gameObject->transform() : nullptr;
      col.relativeVelocity = s.relativeVelocity;
      col.contacts = s.contacts;
      ForComponents(s.receiver.get(), [&](Component& c) {
        if (e.enter) c.OnCollisionEnter(col);
        else c.OnCollisionExit(col);
      });
    }
  }
}

// ---- queries --------------------------------------------------------------------------------

namespace {
// Queries skip triggers, the ignored body and layers outside the mask.
bool QueryMayHit(btBroadphaseProxy* proxy, unsigned mask, const BodyEntry* ignore, bool sceneryOnly = false) {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  ColliderEntry* c = StandaloneOf(o);
  if (c && c->trigger) return false;
  if (sceneryOnly && !o->isStaticOrKinematicObject()) return false;
  if (ignore && BodyOf(o) == ignore) return false;
  int layer = c ? c->c->gameObject().layer : o->getUserIndex2();
  return layer < 0 || layer > 31 || (mask & (1u << layer));
}

struct SweepFilter final : btCollisionWorld::ClosestConvexResultCallback {
  using ClosestConvexResultCallback::ClosestConvexResultCallback;
  unsigned mask = ~0u;
  const BodyEntry* ignore = nullptr;
  bool sceneryOnly = false;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryMayHit(proxy, mask, ignore, sceneryOnly); }
};

struct RayFilter final : btCollisionWorld::ClosestRayResultCallback {
  RayFilter(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
    // The default sub-simplex cast misses or drifts on large boxes; GJK is exact enough for wheels.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  unsigned mask = ~0u;
  const BodyEntry* ignore = nullptr;
  int child = -1;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryMayHit(proxy, mask, ignore); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};
}  // namespace

namespace {
bool Inside(const btVector3& p, const RayAreaState& a) {
  return p.x() >= a.min.x() && p.y() >= a.min.y() && p.z() >= a.min.z() && p.x() <= a.max.x() && p.y() <= a.max.y() &&
         p.z() <= a.max.z();
}

// btCollisionWorld::rayTest's callback for the broadphase's ray walk: each object whose box the
// ray meets, in the walk's order, gets the exact test, a mesh's through its MeshLeafGrid (the
// same triangles in the same order as Bullet's walk of the mesh's tree): the same hit.
struct GridRayCallback final : btBroadphaseRayCallback {
  GridRayCallback(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb)
      : from(from), to(to), result(cb) {
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    toPose.setIdentity();
    toPose.setOrigin(to);
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i)
      m_rayDirectionInverse[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
    for (int i = 0; i < 3; ++i) m_signs[i] = m_rayDirectionInverse[i] < 0.0;
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (done()) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (result.needsCollision(o->getBroadphaseHandle())) Try(o);
    return true;
  }
  bool done() const { return result.m_closestHitFraction == btScalar(0.f); }  // nothing can be nearer
  void Try(btCollisionObject* o) {
    const btCollisionShape* shape = o->getCollisionShape();
    auto* grid = shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE
                     ? static_cast<const MeshLeafGrid*>(shape->getUserPointer())
                     : nullptr;
    if (grid) grid->RayTest(from, to, *o, result);
    else btCollisionWorld::rayTestSingle(fromPose, toPose, o, shape, o->getWorldTransform(), result);
  }
  btVector3 from, to;
  btTransform fromPose, toPose;
  btCollisionWorld::RayResultCallback& result;
};

// The broadphase's ray walk done on the leaves gathered in the area: each leaf the ray's box
// test and filter pass, in the order the walk meets them, is tried. A leaf's test passing
// means its parents' pass too, so the same objects are tried in the same order. False when
// the ray is not for the area.
bool AreaRayTest(BulletParts& bt, unsigned changes, GridRayCallback& ray, const RayFilter& filter) {
  RayAreaState& area = bt.area;
  if (!area.active || !Inside(ray.from, area) || !Inside(ray.to, area)) return false;
  if (area.gatheredAt != changes) {
    area.leaves.clear();
    LeafGatherer gather;
    gather.out = &area.leaves;
    bt.broadphase.aabbTest(area.min, area.max, gather);
    area.gatheredAt = changes;
    area.hittableKept = false;
  }
  // The wheels of a car cast with one filter: the leaves it passes are found once for them.
  if (!area.hittableKept || area.hittableMask != filter.mask || area.hittableIgnore != filter.ignore) {
    area.hittable.clear();
    for (btBroadphaseProxy* proxy : area.leaves)
      if (filter.needsCollision(proxy)) area.hittable.push_back(proxy);
    area.hittableKept = true;
    area.hittableMask = filter.mask;
    area.hittableIgnore = filter.ignore;
  }
  for (btBroadphaseProxy* proxy : area.hittable) {
    if (ray.done()) break;
    const btDbvtVolume& box = static_cast<btDbvtProxy*>(proxy)->leaf->volume;
    btVector3 bounds[2] = {box.Mins(), box.Maxs()};
    btScalar tmin = 1.f;
    if (!btRayAabb2(ray.from, ray.m_rayDirectionInverse, ray.m_signs, bounds, tmin, 0.f, ray.m_lambda_max)) continue;
    ray.Try(static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  return true;
}
}  // namespace

void PhysicsWorld::BeginRayArea(Vec3 min, Vec3 max) {
  SyncForQuery();  // once for the area's rays: nothing moves while it stands
  bt_->area.active = true;
  bt_->area.min = ToBt(min);
  bt_->area.max = ToBt(max);
  bt_->area.gatheredAt = changes_ - 1;
}

void PhysicsWorld::EndRayArea() { bt_->area.active = false; }

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, unsigned layerMask,
                           const Rigidbody* ignore) {
  if (!bt_->area.active) SyncForQuery();
  Vec3 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || !(maxDistance > 0)) return false;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  RayFilter cb(from, to);
  cb.mask = layerMask;
  cb.ignore = ignore ? ignore->entry_ : nullptr;
  GridRayCallback ray(from, to, cb);
  if (!AreaRayTest(*bt_, changes_, ray, cb)) bt_->broadphase.rayTest(from, to, ray);
  if (!cb.hasHit()) return false;
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
  hit.collider = BodyOf(cb.m_collisionObject) ? ChildCollider(cb.m_collisionObject, cb.child)
                                               : StandaloneOf(cb.m_collisionObject)->c;
  BodyEntry* owner = OwnerOf(cb.m_collisionObject);
  hit.rigidbody = owner ? owner->rb : nullptr;
  return true;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                              unsigned layerMask, const Rigidbody* ignore, bool sceneryOnly) {
  SyncForQuery();
  Vec3 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || !(maxDistance > 0) || !(radius > 0)) return false;
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin)), to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
  SweepFilter cb(from.getOrigin(), to.getOrigin());
  cb.mask = layerMask;
  cb.ignore = ignore ? ignore->entry_ : nullptr;
  cb.sceneryOnly = sceneryOnly;
  bt_->world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.hasHit()) return false;
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
  hit.collider = ChildCollider(cb.m_hitCollisionObject, -1);
  BodyEntry* owner = OwnerOf(cb.m_hitCollisionObject);
  hit.rigidbody = owner ? owner->rb : nullptr;
  return true;
}

// ---- facade ---------------------------------------------------------------------------------

Vec3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->gravity() : Vec3{0, -9.81f, 0};
}
void Physics::SetGravity(Vec3 g) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && !w->LayersCollide(a, b);
}
bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, unsigned layerMask,
                      const Rigidbody* ignore) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->Raycast(origin, direction, maxDistance, hit, layerMask, ignore);
}

Physics::RayArea::RayArea(Vec3 min, Vec3 max) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->BeginRayArea(min, max);
}

Physics::RayArea::RayArea(std::span<const Vec3> starts, std::span<const float> reaches, Vec3 direction) {
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (size_t i = 0; i < starts.size(); ++i)
    for (Vec3 p : {starts[i], starts[i] + direction * reaches[i]}) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  const Vec3 slack{0.1f, 0.1f, 0.1f};
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->BeginRayArea(lo - slack, hi + slack);
}

Physics::RayArea::~RayArea() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->EndRayArea();
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                         unsigned layerMask, const Rigidbody* ignore, bool sceneryOnly) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->SphereCast(origin, radius, direction, maxDistance, hit, layerMask, ignore, sceneryOnly);
}

}  // namespace eng
