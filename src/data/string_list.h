// An ordered list of 8-bit strings with 0-based positions.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vialdex {

class StringList {
  public:
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }

    // Throws ListIndexError for a position below 0 or at or past count().
    const std::string& at(int index) const;

    void append(std::string item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }
    void assign(std::vector<std::string> items) { items_ = std::move(items); }
    const std::vector<std::string>& items() const { return items_; }

    // Position of the first item equal to text byte for byte, or -1.
    int indexOf(const std::string& text) const;

  private:
    std::vector<std::string> items_;
};

}  // namespace vialdex
