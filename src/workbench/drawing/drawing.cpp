/*
 * Keeps all entities in one deque, where the position is the id, beside the tables of layers,
 * blocks and text styles that they point into. Erasing empties a slot without removing it, so the
 * other ids stay valid and none is given out twice. New entities come in through `Store`, and the
 * setters here reach existing ones through `Edit`, which first requires that they exist and are
 * not locked. Both raise the revision counters by which cached results are known to be out of
 * date.
 */
#include "workbench/drawing/drawing.h"

#include <cmath>

#include "text/error.h"
#include "workbench/drawing/selection_set.h"
#include "workbench/drawing/shapes.h"

namespace geoplanix::workbench {
namespace {

bool IsValidName(std::string_view name) {
  // The parameter is unsigned because bytes of non-ASCII UTF-8 characters are negative in a signed
  // `char`, and would pass for control codes.
  const auto is_control = [](unsigned char c) { return c < ' '; };
  return !name.empty() && CharacterCount(name) <= 255 && std::ranges::none_of(name, is_control) &&
         name.find_first_of("<>/\\\":;?*|,=`") == std::string_view::npos;
}

template <class Variables>
auto& Variable(Variables& variables, std::string_view name) {
  // The keys are in lower case, so "OSMODE" finds "osmode". Looking up an unknown name throws and
  // never adds it.
  const auto found = variables.find(LowerCase(name));
  if (found == variables.end()) throw Error("未知的系统变量 " + std::string(name));
  return found->second;
}

}  // namespace

Drawing::Drawing()
    : entities_(1),  // The place of `ObjectId::kNone`.
      index_([this](ObjectId id) {
        // `model_space_` is read when the index asks for a box, since it has no value yet while
        // the index is being constructed. Whatever lies outside model space gets an empty box.
        const Entity* entity = Find(id);
        return entity != nullptr && entity->owner == model_space_ ? ExtentOf(*entity) : Box();
      }),
      model_space_(&blocks_.FindOrAdd(*this, "*Model_Space")),
      active_layer_(&layers_.FindOrAdd(*this, "0")),
      active_style_(&styles_.FindOrAdd(*this, "Standard")) {
  blocks_.FindOrAdd(*this, "*Paper_Space");
}

Drawing::~Drawing() {
  // Callers may share the sets and outlive the drawing, so each set is deleted while the drawing
  // still exists. The loop walks a copy of the list, which `Delete` cannot disturb.
  for (const auto& set : SelectionSets()) set->Delete();
}

const Entity& Drawing::At(ObjectId id) const {
  const Entity* entity = Find(id);
  if (entity == nullptr) throw Error(ErrorNumber::kOutOfRange, "对象不存在或已被删除");
  return *entity;
}

Box Drawing::Extent() const {
  Box extent;
  model_space_->ForEach([&](ObjectId, const Entity& entity) {
    if (IsOnView(entity)) extent.Add(ExtentOf(entity));
  });
  return extent;
}

void Drawing::Zoom(const std::optional<Box>& window) {
  view_.window = window;
  ++view_.serial;
}

double Drawing::Length(ObjectId id) const { return LengthOf(At(id)); }

const std::string& Drawing::BlockName(ObjectId id) const {
  // The name is returned by reference, so the empty one has to outlive the call.
  static const std::string none;
  const auto* reference = At(id).As<Reference>();
  return reference != nullptr ? reference->block->Name() : none;
}

void Drawing::SetLayer(ObjectId id, const acad::Layer& layer) {
  Edit(id).layer = &static_cast<const Layer&>(layer);
}

void Drawing::SetColor(ObjectId id, int color) {
  Edit(id).color = static_cast<std::int16_t>(color);
}

void Drawing::SetLineweight(ObjectId id, int lineweight) {
  Edit(id).lineweight = static_cast<std::int16_t>(lineweight);
}

void Drawing::SetElevation(ObjectId id, double elevation) {
  // Tested before `Edit`, so a refused value neither marks the entity as edited nor raises the
  // revision.
  if (!std::isfinite(elevation))
    throw Error(ErrorNumber::kOverflow, "数值溢出：高程不是有效的数值");
  Entity& entity = Edit(id);
  for (PointCoords& vertex : entity.vertices) vertex.z = elevation;
  // `get_if` gives null for a null pointer, so an entity without details needs no test of its own.
  if (auto* curve = std::get_if<Curve>(entity.details.get())) {
    for (PointCoords& vertex : curve->fitted) vertex.z = elevation;
  }
}

void Drawing::Erase(std::span<const ObjectId> ids) {
  // All are checked before the first one goes, so a single locked or missing entity leaves the
  // others untouched.
  for (const ObjectId id : ids) RequireChangeable(id);
  for (const ObjectId id : ids) {
    Entity& entity = entities_[static_cast<std::size_t>(id)];
    Block* owner = entity.owner;
    if (owner == nullptr) continue;  // It was listed twice.
    // The order matters: this reads the owner and the kind, which the next line wipes, and
    // `Forget` relies on the slot being empty already.
    NoteChangeOf(entity);
    entity = {};
    owner->Forget();
  }
}

std::vector<acad::Block*> Drawing::Blocks() {
  return {blocks_.Records().begin(), blocks_.Records().end()};
}

Block& Drawing::AddBlock(std::string_view name) { return AddChecked(blocks_, name); }

std::vector<acad::Layer*> Drawing::Layers() {
  return {layers_.Records().begin(), layers_.Records().end()};
}

Layer& Drawing::AddLayer(std::string_view name) { return AddChecked(layers_, name); }

void Drawing::DeleteLayer(const acad::Layer& layer) {
  const auto is_on_it = [&](const Entity& entity) { return entity.layer == &layer; };
  // The scan takes in the entities of block definitions too, since they also point at their layers
  // and would be left with a removed one.
  if (layer.Name() == "0" || &layer == active_layer_ || std::ranges::any_of(entities_, is_on_it)) {
    throw Error("图层 " + layer.Name() + " 正在使用，不能删除");
  }
  layers_.Remove(static_cast<const Layer&>(layer));
  NoteChange();
}

void Drawing::SetActiveLayer(const acad::Layer& layer) {
  if (layer.IsFrozen()) throw Error("图层 " + layer.Name() + " 已冻结，不能设为当前图层");
  active_layer_ = &layers_.FindOrAdd(*this, layer.Name());
  NoteChange();
}

TextStyle& Drawing::AddTextStyle(std::string_view name) { return AddChecked(styles_, name); }

void Drawing::SetActiveTextStyle(const acad::TextStyle& style) {
  active_style_ = &static_cast<const TextStyle&>(style);
  NoteChange();
}

std::vector<std::shared_ptr<acad::SelectionSet>> Drawing::SelectionSets() {
  return {sets_.begin(), sets_.end()};
}

std::shared_ptr<acad::SelectionSet> Drawing::AddSelectionSet(std::string_view name) {
  // A name already in use is an error here, whereas `AddLayer` and `AddBlock` give back the
  // existing record.
  if (std::ranges::any_of(sets_, [&](const auto& set) { return set->Name() == name; })) {
    throw Error("选择集 " + std::string(name) + " 已存在");
  }
  return sets_.emplace_back(std::make_shared<SelectionSet>(*this, std::string(name)));
}

double Drawing::GetVariable(std::string_view name) const { return Variable(variables_, name); }

void Drawing::SetVariable(std::string_view name, double value) {
  Variable(variables_, name) = value;
  NoteChange();
}

void Drawing::SetViewDirection(const PointCoords& direction) {
  if (direction == PointCoords()) throw Error("观察方向不能是 0,0,0");
  view_.direction = direction;
  Zoom(std::nullopt);
}

void Drawing::Regen() {
  if (screen_ != nullptr) screen_->Redraw();
}

ObjectId Drawing::Store(Entity entity) {
  NoteChangeOf(entity);
  // Growing a deque at its end keeps references to its elements valid, so an entity obtained from
  // `At` can still be read after others are added.
  entities_.push_back(std::move(entity));
  return ObjectId{IdLimit() - 1};
}

void Drawing::RequireChangeable(ObjectId id) const {
  const Entity& entity = At(id);
  // A lock guards what lies in the drawing, not the definitions of its blocks.
  if (entity.layer->IsLocked() && entity.owner == model_space_) {
    throw Error("对象在锁定的图层 " + entity.layer->Name() + " 上，不能修改或删除");
  }
}

Entity& Drawing::Edit(ObjectId id) {
  RequireChangeable(id);
  Entity& entity = entities_[static_cast<std::size_t>(id)];
  entity.edited = true;
  NoteChangeOf(entity);
  return entity;
}

void Drawing::NoteChangeOf(const Entity& entity) {
  NoteChange();
  // `Block::Extent` leaves attribute definitions out, so a change to one does not make the cached
  // extents stale.
  if (entity.owner == model_space_ || entity.kind == EntityKind::kAttributeDefinition) return;
  // References take their extents from their blocks.
  ++definitions_revision_;
  index_.Clear();
}

template <class Record>
Record& Drawing::AddChecked(Table<Record>& table, std::string_view name) {
  // Known names are returned before the check, so "*Model_Space" can be found here although
  // `IsValidName` would refuse its asterisk in a new name.
  if (Record* known = table.Find(name)) return *known;
  if (!IsValidName(name)) throw Error("无效的名称：“" + std::string(name) + "”");
  NoteChange();
  return table.FindOrAdd(*this, name);
}

}  // namespace geoplanix::workbench
