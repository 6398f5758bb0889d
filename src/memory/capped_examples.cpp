#include "memory/capped_examples.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "base/parallel.h"

#include "memory/sentence_library.h"

namespace tavricat {

namespace {

constexpr std::size_t kMaxSlices = 8;

std::size_t wordsIn(std::string_view token) {
    return static_cast<std::size_t>(std::count(token.begin(), token.end(), ' ')) + 1;
}

void insertInOrder(ExampleList& list, std::uint32_t example) {
    if (list.empty() || list.back() < example) {
        list.push_back(example);
        return;
    }
    const auto at = std::lower_bound(list.begin(), list.end(), example);
    if (at == list.end() || *at != example) list.insert(at, example);
}

// Calls `found(run)` for every run of one to `longest` whole tokens of `source`, which holds
// its tokens between single blanks (" i look after it "); `starts` and `ends` are scratch.
template <typename Found>
void forEachRun(std::string_view source, std::size_t longest, std::vector<std::size_t>& starts,
                std::vector<std::size_t>& ends, Found&& found) {
    starts.clear();
    ends.clear();
    for (std::size_t i = 0; i < source.size();) {
        while (i < source.size() && source[i] == ' ') ++i;
        const std::size_t from = i;
        while (i < source.size() && source[i] != ' ') ++i;
        if (i > from) {
            starts.push_back(from);
            ends.push_back(i);
        }
    }
    for (std::size_t first = 0; first < starts.size(); ++first)
        for (std::size_t last = first; last < starts.size() && last - first < longest; ++last)
            found(source.substr(starts[first], ends[last] - starts[first]));
}

}  // namespace

void CappedExamples::clear() {
    m_lists.clear();
    m_masks.clear();
    m_bitOfPlace.clear();
    m_examples = 0;
    m_longestToken = 1;
    m_built = false;
}

void CappedExamples::setExampleCount(std::size_t examples) {
    m_examples = examples;
    m_masks.resize(examples);
}

void CappedExamples::build(const LineList& sentences, const LineList& words, const LineList& postings) {
    clear();
    m_built = true;
    m_examples = sentences.size();
    m_masks.assign(sentences.size(), WordMask{});
    for (std::size_t w = 0; w < words.size() && w < postings.size(); ++w) {
        if (postings[w] != kStopMarker) continue;
        m_lists[words[w]];
        m_longestToken = std::max(m_longestToken, wordsIn(words[w]));
    }
    if (m_lists.empty()) return;
    // Each run of up to m_longestToken words of a source is looked up as a token. The
    // examples are walked in slices over the cores, each slice gathering its own part of
    // every list; the parts are joined in slice order, so every list stays oldest first.
    // Lists match words in any letter case: an example whose run differs from the word's
    // letters is noted, its mask is not to be trusted.
    const std::size_t longest = m_longestToken;
    const WordLists& lists = m_lists;
    std::vector<std::unordered_map<const ExampleList*, ExampleList>> parts(kMaxSlices);
    std::vector<std::vector<std::uint32_t>> otherCase(kMaxSlices);
    forEachNumberedSlice(
        sentences.size(),
        [&](std::size_t slice, std::size_t begin, std::size_t end) {
            auto& part = parts[slice];
            std::vector<std::size_t> starts, ends;
            for (std::size_t e = begin; e < end; ++e) {
                const auto example = static_cast<std::uint32_t>(e);
                bool sameCase = true;
                forEachRun(exampleSourceOf(sentences[e]), longest, starts, ends, [&](std::string_view run) {
                    const ExampleList* list = lists.find(run);
                    if (!list) return;
                    ExampleList& mine = part[list];
                    if (mine.empty() || mine.back() != example) mine.push_back(example);
                    sameCase = sameCase && run == lists.wordAt(lists.placeOf(*list));
                });
                if (!sameCase) otherCase[slice].push_back(example);
            }
        },
        4096, kMaxSlices);
    for (auto& part : parts) {
        for (auto& [list, examples] : part) {
            ExampleList& whole = *const_cast<ExampleList*>(list);
            whole.insert(whole.end(), examples.begin(), examples.end());
            ExampleList().swap(examples);
        }
    }
    chooseMaskedWords();
    // Each slice of examples takes its part of every masked word's list.
    std::vector<std::pair<const ExampleList*, unsigned>> masked;
    for (std::size_t place = 0; place < m_bitOfPlace.size(); ++place)
        if (m_bitOfPlace[place] >= 0) masked.emplace_back(&m_lists.listAt(place), static_cast<unsigned>(m_bitOfPlace[place]));
    forEachSlice(
        sentences.size(),
        [&](std::size_t begin, std::size_t end) {
            for (const auto& [list, bit] : masked) {
                for (auto at = std::lower_bound(list->begin(), list->end(), static_cast<std::uint32_t>(begin));
                     at != list->end() && *at < end; ++at)
                    m_masks[*at].set(bit);
            }
        },
        65536, kMaxSlices);
    for (const auto& examples : otherCase)
        for (const std::uint32_t example : examples) m_masks[example].set(WordMask::kUnsureBit);
}

void CappedExamples::chooseMaskedWords() {
    // The words with the longest lists: the ones a search meets most.
    std::vector<std::size_t> places(m_lists.size());
    for (std::size_t place = 0; place < places.size(); ++place) places[place] = place;
    const std::size_t chosen = std::min<std::size_t>(kMaskedWords, places.size());
    std::partial_sort(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(chosen), places.end(),
                      [&](std::size_t a, std::size_t b) {
                          const std::size_t sizeA = m_lists.listAt(a).size(), sizeB = m_lists.listAt(b).size();
                          return sizeA != sizeB ? sizeA > sizeB : a < b;
                      });
    m_bitOfPlace.assign(m_lists.size(), -1);
    for (std::size_t k = 0; k < chosen; ++k) m_bitOfPlace[places[k]] = static_cast<std::int16_t>(k);
}

void CappedExamples::addToMask(WordMask& mask, const ExampleList& list, std::string_view run) const {
    const std::size_t place = m_lists.placeOf(list);
    if (run != m_lists.wordAt(place)) mask.set(WordMask::kUnsureBit);
    else if (place < m_bitOfPlace.size() && m_bitOfPlace[place] >= 0) mask.set(static_cast<unsigned>(m_bitOfPlace[place]));
}

std::optional<unsigned> CappedExamples::maskBitOf(std::string_view token) const {
    const ExampleList* list = m_lists.find(token);
    if (!list) return std::nullopt;
    const std::size_t place = m_lists.placeOf(*list);
    if (place >= m_bitOfPlace.size() || m_bitOfPlace[place] < 0 || token != m_lists.wordAt(place)) return std::nullopt;
    return static_cast<unsigned>(m_bitOfPlace[place]);
}

void CappedExamples::holdsSource(std::string_view source, std::size_t example) {
    if (m_masks.size() <= example) m_masks.resize(example + 1);
    std::vector<std::size_t> starts, ends;
    forEachRun(source, m_longestToken, starts, ends, [&](std::string_view run) {
        ExampleList* list = m_lists.find(run);
        if (!list) return;
        insertInOrder(*list, static_cast<std::uint32_t>(example));
        addToMask(m_masks[example], *list, run);
    });
}

void CappedExamples::forget(std::size_t example) {
    if (example < m_masks.size()) m_masks[example] = WordMask{};
}

void CappedExamples::capped(std::string_view token, ExampleList examples) {
    std::sort(examples.begin(), examples.end());
    examples.erase(std::unique(examples.begin(), examples.end()), examples.end());
    ExampleList& list = m_lists[token];
    ExampleList merged;
    std::set_union(list.begin(), list.end(), examples.begin(), examples.end(), std::back_inserter(merged));
    list = std::move(merged);
    m_longestToken = std::max(m_longestToken, wordsIn(token));
}

}  // namespace tavricat
