#pragma once
// A queue of a few chunks between two threads: the producer waits while it is
// full, the consumer while it is empty, so the work in flight, and the memory
// it takes, stays bounded whatever the size of the input.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace qivaro::batch {

template<typename Chunk>
class ChunkQueue {
public:
    explicit ChunkQueue(size_t capacity) : m_capacity(capacity) {}

    // False when the queue was closed: the consumer wants no more.
    bool push(Chunk chunk)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_closed || m_chunks.size() < m_capacity; });
        if (m_closed)
            return false;
        m_chunks.push_back(std::move(chunk));
        m_changed.notify_all();
        return true;
    }

    // The next chunk; std::nullopt once the queue is closed and empty.
    std::optional<Chunk> pop()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_closed || !m_chunks.empty(); });
        if (m_chunks.empty())
            return std::nullopt;
        Chunk chunk = std::move(m_chunks.front());
        m_chunks.pop_front();
        m_changed.notify_all();
        return chunk;
    }

    // No more pushes: the producer has finished, or the consumer gives up.
    void close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_changed.notify_all();
    }

private:
    const size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Chunk> m_chunks;
    bool m_closed = false;
};

} // namespace qivaro::batch
