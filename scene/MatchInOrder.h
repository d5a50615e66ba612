#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace scene {

// Marks which elements of two sequences a longest common subsequence keeps,
// in order (keptA[i] for a's element i, keptB[j] for b's). `same(i, j)`
// compares a[i] with b[j]. Beyond `maxEdits` insertions and deletions the
// middle that is left after the common ends counts as changed: any common
// subsequence is a valid answer, the longest only the cheapest.
//
// `scratch` is working memory a caller that matches every frame keeps, so
// the match allocates nothing once it has grown.
struct MatchScratch {
    std::vector<std::int64_t> v;
    std::vector<std::int64_t> trace; // each round's v, one after another
};

template <typename Same>
void MatchInOrder(std::size_t n, std::size_t m, Same same, std::vector<char>& keptA, std::vector<char>& keptB,
                  MatchScratch& scratch, std::size_t maxEdits = 256);

template <typename Same>
void MatchInOrder(std::size_t n, std::size_t m, Same same, std::vector<char>& keptA, std::vector<char>& keptB,
                  std::size_t maxEdits = 256)
{
    MatchScratch scratch;
    MatchInOrder(n, m, same, keptA, keptB, scratch, maxEdits);
}

// ---------------------------------------------------------------------------

template <typename Same>
void MatchInOrder(std::size_t n, std::size_t m, Same same, std::vector<char>& keptA, std::vector<char>& keptB,
                  MatchScratch& scratch, std::size_t maxEdits)
{
    keptA.assign(n, 0);
    keptB.assign(m, 0);
    std::size_t head = 0;
    while (head < n && head < m && same(head, head)) {
        keptA[head] = keptB[head] = 1;
        ++head;
    }
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) {
        keptA[n - 1 - tail] = keptB[m - 1 - tail] = 1;
        ++tail;
    }
    const auto N = static_cast<std::int64_t>(n - head - tail);
    const auto M = static_cast<std::int64_t>(m - head - tail);
    if (N == 0 || M == 0)
        return;

    // Myers' greedy walk: v[k] is the furthest x reached on diagonal k = x - y
    // with d edits; each round's v is kept to walk back along afterwards.
    const std::int64_t limit = std::min<std::int64_t>(N + M, static_cast<std::int64_t>(maxEdits));
    const std::int64_t width = 2 * limit + 3;
    std::vector<std::int64_t>& v = scratch.v;
    std::vector<std::int64_t>& trace = scratch.trace;
    v.assign(static_cast<std::size_t>(width), 0);
    trace.clear();
    const auto at = [&](std::int64_t k) -> std::int64_t& { return v[static_cast<std::size_t>(k + limit + 1)]; };
    for (std::int64_t d = 0; d <= limit; ++d) {
        trace.insert(trace.end(), v.begin(), v.end());
        for (std::int64_t k = -d; k <= d; k += 2) {
            std::int64_t x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            std::int64_t y = x - k;
            while (x < N && y < M && same(head + static_cast<std::size_t>(x), head + static_cast<std::size_t>(y))) {
                ++x;
                ++y;
            }
            at(k) = x;
            if (x < N || y < M)
                continue;
            // Walk back from (N, M), marking the diagonal steps.
            for (std::int64_t e = d; x > 0 || y > 0; --e) {
                const std::int64_t* before = trace.data() + static_cast<std::size_t>(e * width);
                const auto was = [&](std::int64_t kk) { return before[static_cast<std::size_t>(kk + limit + 1)]; };
                const std::int64_t kk = x - y;
                std::int64_t prevX = 0, prevY = 0;
                if (e > 0) {
                    const std::int64_t prevK = (kk == -e || (kk != e && was(kk - 1) < was(kk + 1))) ? kk + 1 : kk - 1;
                    prevX = was(prevK);
                    prevY = prevX - prevK;
                }
                while (x > prevX && y > prevY) {
                    --x;
                    --y;
                    keptA[head + static_cast<std::size_t>(x)] = 1;
                    keptB[head + static_cast<std::size_t>(y)] = 1;
                }
                x = prevX;
                y = prevY;
            }
            return;
        }
    }
}

} // namespace scene
