#include "surface/volume_listing.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "geometry/spatial_index.h"

namespace geoplanix {
namespace {

/// Triangles of the first survey that one task lays over the second: some 3,500 pieces of
/// independent surveys, a few milliseconds of work.
constexpr std::size_t kChunkTriangles = 256;

/// How many chunks each thread may have done ahead of the drawing, which bounds the memory.
constexpr std::size_t kChunksAheadPerThread = 4;

constexpr std::size_t kLinesOfAPiece = 5;

/// The pieces of consecutive triangles of the first survey, and their lines in the listing.
struct Chunk {
  std::vector<VolumePiece> pieces;
  std::uint64_t first_number = 0;
  std::string text;        ///< Already in the listing's code page.
  std::size_t listed = 0;  ///< Pieces whose lines are in `text`: all, unless `failure`.
  std::exception_ptr failure;
  bool overlaid = false;
  bool done = false;  ///< Listed, or failed.
};

/// Shares the chunks' overlay and text among threads, and hands them over in their order.
class ChunkPipeline {
 public:
  ChunkPipeline(std::span<const PeriodTriangle> first, std::span<const PeriodTriangle> second,
                const ItemWriter& listing, unsigned threads)
      : first_(first),
        second_(second),
        index_(SpatialIndex::Of(second, [](const PeriodTriangle& t) { return t.extent; })),
        code_page_(listing.Page()),
        name_(listing.Name()),
        chunks_((first.size() + kChunkTriangles - 1) / kChunkTriangles),
        ahead_(kChunksAheadPerThread * std::max(1u, threads)) {
    for (unsigned k = 0; k < std::max(1u, threads); ++k) workers_.emplace_back([this] { Work(); });
  }
  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;

  ~ChunkPipeline() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
  }

  std::size_t Count() const { return chunks_.size(); }

  /// Chunk `c`, once it is done. The thread that takes it does none of the work: what it
  /// allocates lasts, and the work's large buffers among it would scatter it over the memory.
  Chunk& Take(std::size_t c) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return chunks_[c].done; });
    return chunks_[c];
  }

  /// Chunk `c` has been used up, which lets the work go further ahead.
  void Release(std::size_t c) {
    // Taken out rather than assigned an empty one, which may keep the text's buffer.
    const Chunk spent = std::move(chunks_[c]);
    {
      const std::lock_guard lock(mutex_);
      released_ = c + 1;
    }
    changed_.notify_all();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && (next_overlay_ < chunks_.size() || !to_list_.empty())) {
      if (!DoTask(lock)) changed_.wait(lock);
    }
  }

  /// Does one task that may be done now: text first, as the drawing waits for it. False when
  /// there is none. `lock` is held on entry and on return, but not while the task runs.
  bool DoTask(std::unique_lock<std::mutex>& lock) {
    if (!to_list_.empty()) {
      const std::size_t c = to_list_.front();
      to_list_.pop_front();
      lock.unlock();
      List(chunks_[c]);
      lock.lock();
      chunks_[c].done = true;
    } else if (next_overlay_ < chunks_.size() && next_overlay_ < released_ + ahead_) {
      const std::size_t c = next_overlay_++;
      lock.unlock();
      Overlay(c);
      lock.lock();
      chunks_[c].overlaid = true;
      NumberOverlaid();
    } else {
      return false;
    }
    changed_.notify_all();
    return true;
  }

  void Overlay(std::size_t c) {
    Chunk& chunk = chunks_[c];
    try {
      const std::size_t end = std::min(first_.size(), (c + 1) * kChunkTriangles);
      for (std::size_t i = c * kChunkTriangles; i < end; ++i) {
        for (const std::uint32_t j : index_.Meeting(first_[i].extent)) {
          for (const VolumePiece& piece : OverlayPair(first_[i], second_[j])) {
            chunk.pieces.push_back(piece);
          }
        }
      }
    } catch (...) {
      chunk.pieces.clear();
      chunk.failure = std::current_exception();
    }
  }

  /// Gives the overlaid chunks that follow the last numbered one their numbers, and queues their
  /// text. Called with the lock held.
  void NumberOverlaid() {
    for (; next_number_ < next_overlay_ && chunks_[next_number_].overlaid; ++next_number_) {
      Chunk& chunk = chunks_[next_number_];
      chunk.first_number = numbered_ + 1;
      numbered_ += chunk.pieces.size();
      to_list_.push_back(next_number_);
    }
  }

  void List(Chunk& chunk) const {
    if (chunk.failure) return;
    ItemLines lines;
    try {
      for (; chunk.listed < chunk.pieces.size(); ++chunk.listed) {
        ListPiece(lines, chunk.first_number + chunk.listed, chunk.pieces[chunk.listed]);
      }
      chunk.text = lines.TakeEncoded(code_page_, name_, (chunk.first_number - 1) * kLinesOfAPiece);
    } catch (...) {
      chunk.failure = std::current_exception();
    }
  }

  std::span<const PeriodTriangle> first_;
  std::span<const PeriodTriangle> second_;
  SpatialIndex index_;
  CodePage code_page_;
  std::string name_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Chunk> chunks_;
  std::size_t ahead_;
  std::size_t next_overlay_ = 0;
  std::size_t next_number_ = 0;
  std::uint64_t numbered_ = 0;
  std::size_t released_ = 0;
  std::deque<std::size_t> to_list_;
  bool stopping_ = false;
  // Last, so that the threads end before what they use goes.
  std::vector<std::jthread> workers_;
};

void DrawPiece(const VolumeOutput& output, const VolumePiece& piece) {
  std::array<PointCoords, 3> plan;
  for (std::size_t k = 0; k < 3; ++k) plan[k] = {piece.corners[k].x, piece.corners[k].y};
  output.space.Add3DPoly(plan, true, {.layer = piece.cut ? &output.cut : &output.fill});
}

}  // namespace

void ListPiece(ItemLines& lines, std::uint64_t number, const VolumePiece& piece) {
  lines.WriteItems("三角形编号:", number);
  for (std::size_t k = 0; k < 3; ++k) {
    const PieceCorner& c = piece.corners[k];
    lines.WriteItems(k + 1, c.x, c.y, c.z1, c.z2);
  }
  if (piece.cut) {
    lines.WriteItems("挖方：", piece.volume, "填方:  0.00");
  } else {
    lines.WriteItems("挖方：0.00", "填方:", piece.volume);
  }
}

VolumeTotals DrawAndListPieces(std::span<const PeriodTriangle> first,
                               std::span<const PeriodTriangle> second, const VolumeOutput& output,
                               unsigned threads) {
  VolumeTotals totals;
  ChunkPipeline pipeline(first, second, output.listing, threads);
  for (std::size_t c = 0; c < pipeline.Count(); ++c) {
    Chunk& chunk = pipeline.Take(c);
    // A piece that failed in the listing was drawn and summed before it failed.
    const std::size_t drawn = std::min(chunk.pieces.size(), chunk.listed + (chunk.failure ? 1 : 0));
    for (std::size_t k = 0; k < drawn; ++k) {
      const VolumePiece& piece = chunk.pieces[k];
      (piece.cut ? totals.cut : totals.fill) += piece.volume;
      DrawPiece(output, piece);
    }
    totals.pieces += drawn;
    if (chunk.failure) std::rethrow_exception(chunk.failure);
    output.listing.WriteEncoded(chunk.text);
    pipeline.Release(c);
  }
  output.listing.WriteItems("*********************工程量汇总*************************");
  output.listing.WriteItems("挖方总量:", totals.cut, "填方总量:", totals.fill);
  output.listing.Commit();
  return totals;
}

}  // namespace geoplanix
