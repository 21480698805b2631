#pragma once

#include <deque>
#include <map>
#include <optional>

#include "acad/document.h"
#include "workbench/drawing/block.h"
#include "workbench/drawing/entity.h"
#include "workbench/drawing/entity_index.h"
#include "workbench/drawing/tables.h"

namespace geoplanix::workbench {

class IdList;
class SelectionSet;

/// Where a drawing is on show.
class Screen {
 public:
  /// Lets the user add to `picked`. False for Escape.
  virtual bool Pick(const acad::Filter& filter, IdList& picked) = 0;

  /// A command wants its work seen before it ends. May be called once for every entity.
  virtual void Redraw() = 0;

 protected:
  ~Screen() = default;
};

/// The view that was last asked for.
struct View {
  std::optional<Box> window;  ///< None stands for the drawing's extents.
  PointCoords direction{0, 0, 1};
  std::uint64_t serial = 0;  ///< Grows with every request, also for the same view again.
};

/// A drawing in memory. A new one has layer "0", the text style "Standard" and the two spaces.
class Drawing final : public acad::Document {
 public:
  Drawing();
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  ~Drawing();

  /// Null for an entity that is gone.
  const Entity* Find(ObjectId id) const {
    const auto position = static_cast<std::size_t>(id);
    return position < entities_.size() && entities_[position].owner ? &entities_[position]
                                                                    : nullptr;
  }
  /// Throws for an entity that is gone.
  const Entity& At(ObjectId id) const;
  /// Every id so far is less than this.
  std::uint32_t IdLimit() const { return static_cast<std::uint32_t>(entities_.size()); }

  /// The entities of model space whose extents pass `wanted`, oldest first. A box that holds a
  /// wanted box must be wanted too.
  template <class Wanted>
  std::vector<ObjectId> Search(const Wanted& wanted) const {
    std::vector<ObjectId> found = index_.Search(IdLimit(), wanted);
    std::erase_if(found, [this](ObjectId id) { return Find(id) == nullptr; });
    return found;
  }

  bool IsOnView(const Entity& entity) const {
    return entity.owner == model_space_ && !entity.hidden && entity.layer->IsOnView();
  }

  /// The plan extent of what is on view.
  Box Extent() const;

  // The tables take any name, as a file may have it; the `Add` members check theirs.
  Table<Layer>& LayerTable() { return layers_; }
  Table<Block>& BlockTable() { return blocks_; }
  Table<TextStyle>& StyleTable() { return styles_; }
  const Table<Layer>& LayerTable() const { return layers_; }
  const Table<Block>& BlockTable() const { return blocks_; }
  const Table<TextStyle>& StyleTable() const { return styles_; }
  const Block& ModelSpace() const { return *model_space_; }
  const Layer& ActiveLayer() const { return *active_layer_; }
  const TextStyle& ActiveTextStyle() const { return *active_style_; }

  const View& CurrentView() const { return view_; }
  void Zoom(const std::optional<Box>& window);

  void ShowOn(Screen* screen) { screen_ = screen; }

  /// Grows with every change of what the drawing holds.
  std::uint64_t Revision() const { return revision_; }
  /// Grows when the shape of a block may have changed.
  std::uint64_t DefinitionsRevision() const { return definitions_revision_; }
  void NoteChange() { ++revision_; }

  // acad::Entities
  bool Exists(ObjectId id) const override { return Find(id) != nullptr; }
  EntityKind Kind(ObjectId id) const override { return At(id).kind; }
  std::span<const PointCoords> Coordinates(ObjectId id) const override { return At(id).vertices; }
  bool IsClosed(ObjectId id) const override { return At(id).closed; }
  double Length(ObjectId id) const override;
  const std::string& BlockName(ObjectId id) const override;
  const Layer& LayerOf(ObjectId id) const override { return *At(id).layer; }
  int Color(ObjectId id) const override { return At(id).color; }
  bool IsVisible(ObjectId id) const override { return !At(id).hidden; }
  void SetLayer(ObjectId id, const acad::Layer& layer) override;
  void SetColor(ObjectId id, int color) override;
  void SetLineweight(ObjectId id, int lineweight) override;
  void SetVisible(ObjectId id, bool visible) override { Edit(id).hidden = !visible; }
  void SetElevation(ObjectId id, double elevation) override;
  void FitQuadraticSpline(ObjectId id) override { Edit(id).spline = true; }
  void Erase(std::span<const ObjectId> ids) override;
  void Update(ObjectId /*id*/) override { Regen(); }
  // In solid.cpp.
  void SliceSolid(ObjectId solid, const PointCoords& a, const PointCoords& b, const PointCoords& c,
                  bool keep_normal_side) override;
  void UniteSolids(ObjectId solid, std::span<const ObjectId> others) override;

  // acad::Document
  Block& ModelSpace() override { return *model_space_; }
  std::vector<acad::Block*> Blocks() override;
  Block& AddBlock(std::string_view name) override;
  std::vector<acad::Layer*> Layers() override;
  Layer& AddLayer(std::string_view name) override;
  void DeleteLayer(const acad::Layer& layer) override;
  Layer& ActiveLayer() override { return *active_layer_; }
  void SetActiveLayer(const acad::Layer& layer) override;
  TextStyle& AddTextStyle(std::string_view name) override;
  void SetActiveTextStyle(const acad::TextStyle& style) override;
  std::vector<std::shared_ptr<acad::SelectionSet>> SelectionSets() override;
  std::shared_ptr<acad::SelectionSet> AddSelectionSet(std::string_view name) override;
  double GetVariable(std::string_view name) const override;
  void SetVariable(std::string_view name, double value) override;
  void SetViewDirection(const PointCoords& direction) override;
  void Regen() override;

 private:
  friend class Block;
  friend class SelectionSet;

  ObjectId Store(Entity entity);
  /// Throws for an entity that is gone, or on a locked layer.
  void RequireChangeable(ObjectId id) const;
  Entity& Edit(ObjectId id);
  void NoteChangeOf(const Entity& entity);

  template <class Record>
  Record& AddChecked(Table<Record>& table, std::string_view name);

  std::deque<Entity> entities_;  ///< By id.
  mutable EntityIndex index_;
  Table<Layer> layers_;
  Table<Block> blocks_;
  Table<TextStyle> styles_;
  Block* model_space_;
  Layer* active_layer_;
  const TextStyle* active_style_;
  std::vector<std::shared_ptr<SelectionSet>> sets_;
  std::map<std::string, double> variables_{{"osmode", 0}, {"pdmode", 0}, {"pdsize", 0}};
  View view_;
  Screen* screen_ = nullptr;
  std::uint64_t revision_ = 0;
  std::uint64_t definitions_revision_ = 1;
};

}  // namespace geoplanix::workbench
