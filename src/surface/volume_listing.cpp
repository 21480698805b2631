#include "surface/volume_listing.h"

#include <sys/resource.h>
#include <unistd.h>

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

/// The niceness of the threads that overlay and form text. When the machine has more work than
/// cores, the threads that draw and write in order then come first, as they decide the time.
constexpr int kWorkerNiceness = 10;

/// The pieces of consecutive triangles of the first survey, and their lines in the listing.
struct Chunk {
  std::vector<VolumePiece> pieces;
  std::uint64_t first_number = 0;
  std::string text;        ///< Already in the listing's code page.
  std::size_t listed = 0;  ///< Pieces whose lines are in `text`: all, unless `failure`.
  std::exception_ptr failure;
  bool overlaid = false;
  bool done = false;  ///< Listed, or failed.
  bool written = false;
  bool drawn = false;
};

/// Shares the chunks' overlay and text among threads, writes their text in order on a thread of
/// its own, and hands them over in their order.
class ChunkPipeline {
 public:
  ChunkPipeline(std::span<const PeriodTriangle> first, std::span<const PeriodTriangle> second,
                ItemWriter& listing, unsigned threads)
      : first_(first),
        second_(second),
        index_(SpatialIndex::Of(second, [](const PeriodTriangle& t) { return t.extent; })),
        listing_(listing),
        chunks_((first.size() + kChunkTriangles - 1) / kChunkTriangles),
        ahead_(kChunksAheadPerThread * std::max(1u, threads)) {
    // The thread that draws has a core of its own; the one that writes mostly waits for the disk.
    const unsigned workers = std::max(2u, threads) - 1;
    for (unsigned k = 0; k < workers; ++k) workers_.emplace_back([this] { Work(); });
    workers_.emplace_back([this] { WriteInOrder(); });
  }
  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;

  ~ChunkPipeline() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
    progress_.notify_all();
  }

  std::size_t Count() const { return chunks_.size(); }

  /// Chunk `c`, once it is done. Throws when the listing could not be written, as then the work
  /// may never come so far. The thread that takes it does none of the work: what it allocates
  /// lasts, and the work's large buffers among it would scatter it over the memory.
  Chunk& Take(std::size_t c) {
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [&] { return chunks_[c].done || write_failure_; });
    if (write_failure_) std::rethrow_exception(write_failure_);
    return chunks_[c];
  }

  /// Chunk `c` has been drawn. Throws when the listing could not be written.
  void Drawn(std::size_t c) {
    Chunk spent;
    {
      const std::lock_guard lock(mutex_);
      if (write_failure_) std::rethrow_exception(write_failure_);
      chunks_[c].drawn = true;
      spent = GiveUpWhenUsed(c);
    }
    work_.notify_all();
  }

  /// Waits for the text of every chunk to be written. Throws when it could not be.
  void AwaitWriting() {
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [&] { return written_ == chunks_.size() || write_failure_; });
    if (write_failure_) std::rethrow_exception(write_failure_);
  }

 private:
  void Work() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
    std::unique_lock lock(mutex_);
    while (!stopping_ && (next_overlay_ < chunks_.size() || !to_list_.empty())) {
      if (!DoTask(lock)) work_.wait(lock);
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
      progress_.notify_all();
    } else if (next_overlay_ < chunks_.size() && next_overlay_ < released_ + ahead_) {
      const std::size_t c = next_overlay_++;
      lock.unlock();
      Overlay(c);
      lock.lock();
      chunks_[c].overlaid = true;
      if (NumberOverlaid()) work_.notify_all();
    } else {
      return false;
    }
    return true;
  }

  /// Once a chunk is drawn and written, it is given up, which lets the work go further ahead.
  /// Called with the lock held; the caller lets the chunk go after giving the lock back.
  Chunk GiveUpWhenUsed(std::size_t c) {
    if (!chunks_[c].drawn || !chunks_[c].written) return {};
    for (; released_ < chunks_.size() && chunks_[released_].drawn && chunks_[released_].written;)
      ++released_;
    // Taken out rather than assigned an empty one, which may keep the text's buffer.
    return std::move(chunks_[c]);
  }

  void WriteInOrder() {
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
      std::unique_lock lock(mutex_);
      progress_.wait(lock, [&] { return stopping_ || chunks_[c].done; });
      if (stopping_ || chunks_[c].failure) return;
      lock.unlock();
      Chunk spent;
      try {
        listing_.WriteEncoded(chunks_[c].text);
        lock.lock();
        chunks_[c].written = true;
        ++written_;
        spent = GiveUpWhenUsed(c);
      } catch (...) {
        lock.lock();
        write_failure_ = std::current_exception();
      }
      const bool failed = write_failure_ != nullptr;
      lock.unlock();
      progress_.notify_all();
      work_.notify_all();
      if (failed) return;
    }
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
  /// text. Called with the lock held. False when there were none.
  bool NumberOverlaid() {
    const std::size_t from = next_number_;
    for (; next_number_ < next_overlay_ && chunks_[next_number_].overlaid; ++next_number_) {
      Chunk& chunk = chunks_[next_number_];
      chunk.first_number = numbered_ + 1;
      numbered_ += chunk.pieces.size();
      to_list_.push_back(next_number_);
    }
    return next_number_ > from;
  }

  void List(Chunk& chunk) const {
    if (chunk.failure) return;
    ItemLines lines;
    try {
      for (; chunk.listed < chunk.pieces.size(); ++chunk.listed) {
        ListPiece(lines, chunk.first_number + chunk.listed, chunk.pieces[chunk.listed]);
      }
      chunk.text = lines.TakeEncoded(listing_.Page(), listing_.Name(),
                                     (chunk.first_number - 1) * kLinesOfAPiece);
    } catch (...) {
      chunk.failure = std::current_exception();
    }
  }

  std::span<const PeriodTriangle> first_;
  std::span<const PeriodTriangle> second_;
  SpatialIndex index_;
  /// Only the writing thread writes to it while the pipeline works; the others read its name.
  ItemWriter& listing_;

  std::mutex mutex_;
  std::condition_variable work_;      ///< For the workers: there may be a task.
  std::condition_variable progress_;  ///< A chunk is done or written, or writing failed.
  std::vector<Chunk> chunks_;
  std::size_t ahead_;
  std::size_t next_overlay_ = 0;
  std::size_t next_number_ = 0;
  std::uint64_t numbered_ = 0;
  std::size_t released_ = 0;  ///< Chunks before this are drawn and written.
  std::size_t written_ = 0;
  std::deque<std::size_t> to_list_;
  std::exception_ptr write_failure_;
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
    pipeline.Drawn(c);
  }
  pipeline.AwaitWriting();
  output.listing.WriteItems("*********************工程量汇总*************************");
  output.listing.WriteItems("挖方总量:", totals.cut, "填方总量:", totals.fill);
  output.listing.Commit();
  return totals;
}

}  // namespace geoplanix
