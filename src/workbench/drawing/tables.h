/*
 * Keeps a drawing's layers and text styles in tables that own their records and hand out pointers
 * to them. Setters report to the drawing before they write, whereas Restore writes directly and
 * reports nothing. A record's name is fixed when it is made, and its lower-case form is the key it
 * is found by.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "acad/tables.h"
#include "text/strings.h"

namespace geoplanix::workbench {

class Drawing;

/// Named records in the order in which they came, found without regard to letter case.
template <class Record>
class Table {
 public:
  const std::vector<Record*>& Records() const { return listed_; }

  Record* Find(std::string_view name) const {
    const auto found = by_name_.find(LowerCase(name));
    return found == by_name_.end() ? nullptr : found->second;
  }

  Record& FindOrAdd(Drawing& drawing, std::string_view name) {
    // An unknown name gets a null entry here, which is filled through the reference. A known
    // record keeps its first spelling: after "Walls", asking for "WALLS" returns "Walls".
    Record*& record = by_name_[LowerCase(name)];
    if (record == nullptr) {
      record = owned_.emplace_back(std::make_unique<Record>(drawing, std::string(name))).get();
      listed_.push_back(record);
    }
    return *record;
  }

  /// The record itself lives on, for those who still refer to it.
  void Remove(const Record& record) {
    // Pass a record that is still listed: the entry goes by name, whichever record it leads to.
    // Adding the name again later makes a new record.
    by_name_.erase(LowerCase(record.Name()));
    std::erase(listed_, &record);
  }

 private:
  // Each record is allocated on its own, so its address holds when the vector grows.
  std::vector<std::unique_ptr<Record>> owned_;
  std::vector<Record*> listed_;
  std::unordered_map<std::string, Record*> by_name_;
};

class Layer final : public acad::Layer {
 public:
  struct Settings {
    int color = 7;
    int lineweight = acad::kLineweightDefault;
    bool on = true;
    bool frozen = false;
    bool locked = false;

    friend bool operator==(const Settings&, const Settings&) = default;
  };

  Layer(Drawing& drawing, std::string name) : drawing_(drawing), name_(std::move(name)) {}

  const Settings& Current() const { return settings_; }
  /// Takes the settings as they come, from a file.
  void Restore(const Settings& settings) { settings_ = settings; }

  const std::string& Name() const override { return name_; }
  int Color() const override { return settings_.color; }
  bool IsOn() const override { return settings_.on; }
  bool IsFrozen() const override { return settings_.frozen; }
  bool IsLocked() const override { return settings_.locked; }

  void SetColor(int color) override { Change().color = color; }
  void SetLineweight(int lineweight) override { Change().lineweight = lineweight; }
  void SetOn(bool on) override { Change().on = on; }
  void SetFrozen(bool frozen) override;
  void SetLocked(bool locked) override { Change().locked = locked; }

 private:
  // Notes the change and returns the settings to write to, so call it only to modify them.
  Settings& Change();

  Drawing& drawing_;
  std::string name_;
  Settings settings_;
};

class TextStyle final : public acad::TextStyle {
 public:
  TextStyle(Drawing& drawing, std::string name) : drawing_(drawing), name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const std::string& FontFile() const { return font_file_; }
  void SetFontFile(std::string_view path) override;

 private:
  Drawing& drawing_;
  std::string name_;
  std::string font_file_ = "txt";
};

}  // namespace geoplanix::workbench
