// The handles of everything that a saved file holds, known before any of it is written.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "workbench/drawing/drawing.h"
#include "workbench/dxf/mesh_parts.h"
#include "workbench/dxf/source.h"

namespace geoplanix::workbench::dxf {

/// What a new file holds besides the tables' records and the entities.
struct FixedHandles {
  std::uint64_t vport = 0;
  std::uint64_t by_block = 0;
  std::uint64_t by_layer = 0;
  std::uint64_t continuous = 0;
  std::uint64_t acad = 0;
  std::uint64_t dimstyle = 0;
  std::uint64_t root = 0;
  std::uint64_t groups = 0;
  std::uint64_t layouts = 0;
  std::uint64_t plot_styles = 0;
  std::uint64_t normal = 0;
  std::uint64_t model_layout = 0;
  std::uint64_t paper_layout = 0;
  std::uint64_t line_styles = 0;
  std::uint64_t standard_line_style = 0;
};

class HandlePlan {
 public:
  /// Keeps the handles of what came from `source`, which may be null, and gives new ones to the
  /// rest.
  HandlePlan(const Drawing& drawing, const Source* source);

  std::uint64_t Of(ObjectId id) const { return entities_[static_cast<std::size_t>(id)]; }
  /// Of a block's record.
  std::uint64_t Of(const Block& block) const { return records_.at(&block); }
  std::uint64_t Of(const Layer& layer) const { return records_.at(&layer); }
  std::uint64_t Of(const TextStyle& style) const { return records_.at(&style); }
  std::uint64_t BeginOf(const Block& block) const { return ends_.at(&block).first; }
  std::uint64_t EndOf(const Block& block) const { return ends_.at(&block).second; }
  std::uint64_t Table(std::string_view name) const;

  const Block* PaperSpace() const { return paper_space_; }
  std::uint64_t ModelRecord() const { return Of(*model_space_); }
  std::uint64_t PaperRecord() const { return Of(*paper_space_); }
  const FixedHandles& Fixed() const { return fixed_; }
  /// Of the meshes that are written as their parts, in the order of the drawing.
  const std::vector<PartsBlock>& PartsBlocks() const { return parts_blocks_; }
  /// The name of the block of the mesh's parts; empty for any other entity.
  std::string_view PartsBlockOf(ObjectId id) const;
  /// Greater than every handle in the file.
  std::uint64_t Seed() const { return next_; }

 private:
  std::uint64_t Take(std::uint64_t count = 1) { return std::exchange(next_, next_ + count); }

  std::uint64_t next_ = 1;
  std::vector<std::uint64_t> entities_;
  std::vector<PartsBlock> parts_blocks_;
  std::unordered_map<const void*, std::uint64_t> records_;
  std::unordered_map<const Block*, std::pair<std::uint64_t, std::uint64_t>> ends_;
  std::unordered_map<std::string, std::uint64_t> tables_;
  const Block* model_space_ = nullptr;
  const Block* paper_space_ = nullptr;
  FixedHandles fixed_;
};

}  // namespace geoplanix::workbench::dxf
