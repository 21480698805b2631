/*
 * Runs console scripts and test code for a Job on one worker thread and collects what they print.
 * Try and Call both go through Working, which returns to the job's folder, clears the streams,
 * hands the work over and waits for its status. Since the caller waits, console and drawing are
 * used by one thread at a time and need no lock. The remaining functions read and write the
 * drawing or the folder between such runs.
 */
#include "support/job.h"

#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <future>
#include <thread>
#include <utility>

#include "host/application.h"
#include "text/numbers.h"

namespace geoplanix::test {

/// One thread that does what it is handed, while the caller waits.
class Job::Worker {
 public:
  // Hands over a task without a function, which ends the worker's loop; the thread is then joined
  // as the first member to be destroyed.
  ~Worker() { Hand({}); }

  // Blocks until the work is done. An exception thrown by the work is kept in the future and
  // thrown again here, in the caller.
  int Do(std::function<int()> work) {
    std::packaged_task<int()> task(std::move(work));
    std::future<int> result = task.get_future();
    Hand(std::move(task));
    return result.get();
  }

 private:
  void Hand(std::packaged_task<int()> task) {
    const std::lock_guard lock(mutex_);
    task_ = std::move(task);
    handed_.notify_one();
  }

  std::packaged_task<int()> Take() {
    std::unique_lock lock(mutex_);
    // The condition covers both a task handed over before the wait began and a wake-up without
    // one.
    handed_.wait(lock, [this] { return task_.has_value(); });
    // Empties the slot, so that the next call waits instead of taking the same task again.
    return *std::exchange(task_, std::nullopt);
  }

  std::mutex mutex_;
  std::condition_variable handed_;
  std::optional<std::packaged_task<int()>> task_;
  // Declared last: the thread uses the mutex, the condition and the slot at once, so they must
  // exist before it starts and until it is joined.
  std::jthread thread_{[this] {
    for (auto task = Take(); task.valid(); task = Take()) task();
  }};
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  return out << "status " << outcome.status << "\n" << outcome.output << outcome.errors;
}

Job::Job(CodePage code_page) : previous_folder_(std::filesystem::current_path()) {
  // mkdtemp writes the name it chose over the X's, so it needs a string it can change.
  std::string pattern = std::filesystem::temp_directory_path() / "geoplanix-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw Error("cannot make " + pattern);
  folder_ = std::filesystem::canonical(pattern);
  std::filesystem::current_path(folder_);
  console_ = std::make_unique<workbench::Console>(workbench::Settings{Path("data"), code_page},
                                                  output_, errors_);
  // The worker is the last member in the class, so its thread has ended before the console it
  // works on is destroyed.
  worker_ = std::make_unique<Worker>();
}

Job::~Job() {
  // The overloads with an error code do not throw on a file system error, so a failed clean-up
  // does not leave the destructor as an exception.
  std::error_code ignored;
  std::filesystem::current_path(previous_folder_, ignored);
  std::filesystem::remove_all(folder_, ignored);
}

Outcome Job::Try(const std::string& script) {
  return Working(script, [this](const workbench::Script& lines) { return console_->Run(lines); });
}

Outcome Job::Call(const std::string& answers, const std::function<void()>& work) {
  return Working(answers, [&](const workbench::Script& lines) {
    // Has to happen inside the work, because the handle to the application belongs to the thread
    // that attaches.
    AttachToApplication(Session().System());
    return console_->Perform(lines, work);
  });
}

Outcome Job::Working(const std::string& script,
                     const std::function<int(const workbench::Script&)>& run) {
  // The current folder belongs to the process, so another job may have changed it since the last
  // run.
  std::filesystem::current_path(folder_);
  output_.str("");
  errors_.str("");
  std::istringstream lines(script);
  // "script" is the name that error messages carry, as in "script:2:".
  const int status = worker_->Do([&] { return run({lines, "script"}); });
  return {status, output_.str(), errors_.str()};
}

std::string Job::Run(const std::string& script) {
  const Outcome outcome = Try(script);
  if (outcome.status != 0) throw Error(outcome.output + outcome.errors);
  return outcome.output;
}

std::vector<const workbench::Entity*> Job::Entities(acad::EntityKind kind,
                                                    const std::string& layer) {
  std::vector<const workbench::Entity*> found;
  Drawing().ModelSpace().ForEach([&](acad::ObjectId, const workbench::Entity& entity) {
    if (entity.kind == kind && (layer.empty() || entity.layer->Name() == layer)) {
      found.push_back(&entity);
    }
  });
  return found;
}

TinCollection Job::Triangles(const std::string& layer) {
  TinCollection network;
  for (const workbench::Entity* entity : Entities(acad::EntityKind::kPolyline3d, layer)) {
    const PointList& v = entity->vertices;
    // An open polyline with three vertices is no triangle, nor is one closed by repeating its
    // first vertex, which has four.
    if (entity->closed && v.size() == 3) network.push_back({v[0], v[1], v[2]});
  }
  return network;
}

void Job::Draw(const TinCollection& network) {
  // Drawn closed, so that Triangles finds them again.
  for (const TriangleCoords& triangle : network) Drawing().ModelSpace().Add3DPoly(triangle, true);
}

void Job::Write(const std::string& name, const std::string& bytes) const {
  // Binary mode keeps line ends as given, and the temporary stream closes the file before the next
  // script can open it.
  std::ofstream(Path(name), std::ios::binary) << bytes;
}

std::string Job::Read(const std::string& name) const { return ReadFile(Path(name).string()); }

void Job::WritePoints(const std::string& name, const PointList& points) const {
  std::ofstream file(Path(name), std::ios::binary);
  std::size_t number = 0;
  for (const PointCoords& p : points) {
    // A line reads number, empty field, X, Y, Z.
    file << ++number << ",," << Typed(p) << ',' << ExactText(p.z) << "\r\n";
  }
}

std::string Typed(const PointCoords& p) { return ExactText(p.x) + "," + ExactText(p.y); }

// Blanks separate the words of the command, as in "pline 0,0 10,0 close".
std::string Pline(const PointList& vertices, bool closed) {
  std::string command = "pline";
  for (const PointCoords& vertex : vertices) command += " " + Typed(vertex);
  return command + (closed ? " close\n" : "\n");
}

}  // namespace geoplanix::test
