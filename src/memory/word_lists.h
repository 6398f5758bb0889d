#pragma once
// Example lists by word: an open-addressing table whose keys are words compared with ASCII
// letters folded, found without building a string (a build looks up every token of a million
// examples). Used by the concordance's index and the search's lists of capped words.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavricat {

using ExampleList = std::vector<std::uint32_t>;

class WordLists {
public:
    const ExampleList* find(std::string_view word) const;
    ExampleList* find(std::string_view word) { return const_cast<ExampleList*>(std::as_const(*this).find(word)); }
    ExampleList& operator[](std::string_view word);  // an empty list is added when absent
    bool empty() const { return m_keys.empty(); }
    std::size_t size() const { return m_keys.size(); }
    // Lists keep their place (0, 1, ...) in the order their words came; a list's word is kept
    // lower-case.
    std::size_t placeOf(const ExampleList& list) const { return static_cast<std::size_t>(&list - m_lists.data()); }
    const std::string& wordAt(std::size_t place) const { return m_keys[place]; }
    const ExampleList& listAt(std::size_t place) const { return m_lists[place]; }
    void clear();

private:
    std::size_t slotOf(std::string_view word) const;  // where `word` is or would go
    std::vector<std::string> m_keys;                    // lower-case
    std::vector<ExampleList> m_lists;
    std::vector<std::uint32_t> m_slots;  // open addressing: key index + 1; 0 is free
};

}  // namespace tavricat
