#pragma once
// The examples of the words whose postings reached the cap (kStopMarker in .rf2). The word
// index stops naming them there, so an example that shares only such words with a sentence
// is found through these lists. Held in memory only: built from the examples at the first
// search that needs them and kept in step by the library's changes from then on. A list may
// still name an example deleted or given another source since (the search rates what the
// line holds); it never misses an example that holds the word.
//
// The commonest of those words also get a bit each in a mask kept per example, which is
// exact: set when the example's source holds the word as whole tokens, byte for byte, and
// cleared when the example is deleted or given another source. The search learns from it
// whether a visited example holds such a word without reading the example's line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/line_list.h"
#include "memory/word_lists.h"

namespace tavricat {

// Which of the masked words a source holds, a bit each; the last bit says the mask cannot be
// trusted (the source holds one of the words only in other letter case).
struct WordMask {
    static constexpr unsigned kPieces = 2;
    static constexpr unsigned kUnsureBit = kPieces * 64 - 1;
    std::array<std::uint64_t, kPieces> pieces{};

    bool holds(unsigned bit) const { return (pieces[bit >> 6] >> (bit & 63) & 1) != 0; }
    void set(unsigned bit) { pieces[bit >> 6] |= std::uint64_t{1} << (bit & 63); }
    bool trusted() const { return !holds(kUnsureBit); }
    bool empty() const { return *this == WordMask{}; }
    friend bool operator==(const WordMask&, const WordMask&) = default;
};

class CappedExamples {
public:
    // Every word of `words` whose postings are the stop marker gets the examples of
    // `sentences` whose source holds it.
    void build(const LineList& sentences, const LineList& words, const LineList& postings);
    void clear();
    bool built() const { return m_built; }
    // Whether the lists were built over (or kept in step up to) `examples` examples.
    bool inStepWith(std::size_t examples) const { return m_built && m_examples == examples; }
    void setExampleCount(std::size_t examples);

    // Example `example` has the source `source` now (added, or given a new source; forget it
    // first): it joins the lists of the capped words its source holds, and its mask is set.
    void holdsSource(std::string_view source, std::size_t example);
    // Example `example` was deleted or is about to get another source: its mask is cleared.
    void forget(std::size_t example);
    // `token`'s postings reached the cap while they named `examples`: its examples are listed
    // here from now on.
    void capped(std::string_view token, ExampleList examples);

    // The examples holding `token`, oldest first; null when its postings are not capped.
    const ExampleList* examplesOf(std::string_view token) const { return m_lists.find(token); }

    static constexpr unsigned kMaskedWords = WordMask::kUnsureBit;
    // The bit of `token` (compared byte for byte) in the masks; none when it has no bit.
    std::optional<unsigned> maskBitOf(std::string_view token) const;
    // Example `example`'s mask; an untrusted one for an example the lists do not cover.
    WordMask maskOf(std::size_t example) const {
        if (example < m_masks.size()) return m_masks[example];
        WordMask unsure;
        unsure.set(WordMask::kUnsureBit);
        return unsure;
    }
    void prefetchMask(std::size_t example) const {
        if (example < m_masks.size()) __builtin_prefetch(&m_masks[example]);
    }

private:
    // Adds to `mask` what a source's whole-token run `run`, found as `list`, says.
    void addToMask(WordMask& mask, const ExampleList& list, std::string_view run) const;
    void chooseMaskedWords();

    std::vector<WordMask> m_masks;            // per example
    std::vector<std::int16_t> m_bitOfPlace;   // per list place: its bit, -1 for none
    WordLists m_lists;
    std::size_t m_examples = 0;
    std::size_t m_longestToken = 1;  // in words: a term may be a token of several words
    bool m_built = false;
};

}  // namespace tavricat
