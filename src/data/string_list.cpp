#include "string_list.h"

#include "errors.h"

namespace vialdex {

const std::string& StringList::at(int index) const {
    if (index < 0 || index >= count()) {
        throw ListIndexError(index);
    }
    return items_[static_cast<std::size_t>(index)];
}

int StringList::indexOf(const std::string& text) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace vialdex
