#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "acad/entities.h"
#include "acad/selection.h"
#include "acad/tables.h"

namespace geoplanix::acad {

/// The flags of the system variable "osmode".
enum SnapMode : int {
  kSnapEndpoint = 1,
  kSnapCentre = 4,
  kSnapNode = 8,
};

/// A drawing. Adding a layer, a block or a text style under a name that is taken gives the one
/// that has it. References to them stay valid as long as the drawing is open.
class Document : public Entities {
 public:
  virtual Block& ModelSpace() = 0;

  /// All definitions, those of model space and paper space included.
  virtual std::vector<Block*> Blocks() = 0;
  /// A new block has its base point at the origin.
  virtual Block& AddBlock(std::string_view name) = 0;

  virtual std::vector<Layer*> Layers() = 0;
  virtual Layer& AddLayer(std::string_view name) = 0;
  /// Throws for layer "0", the current layer and a layer that is in use.
  virtual void DeleteLayer(const Layer& layer) = 0;
  virtual Layer& ActiveLayer() = 0;
  /// Throws for a frozen layer.
  virtual void SetActiveLayer(const Layer& layer) = 0;

  virtual TextStyle& AddTextStyle(std::string_view name) = 0;
  virtual void SetActiveTextStyle(const TextStyle& style) = 0;

  virtual std::vector<std::shared_ptr<SelectionSet>> SelectionSets() = 0;
  /// Throws when a set has exactly that name.
  virtual std::shared_ptr<SelectionSet> AddSelectionSet(std::string_view name) = 0;

  /// The system variables "PDMODE", "PDSIZE" and "OSMODE", in any letter case.
  virtual double GetVariable(std::string_view name) const = 0;
  virtual void SetVariable(std::string_view name, double value) = 0;

  /// From the target towards the eye: (0, 0, 1) is the plan.
  virtual void SetViewDirection(const PointCoords& direction) = 0;

  virtual void Regen() = 0;

 protected:
  ~Document() = default;
};

}  // namespace geoplanix::acad
