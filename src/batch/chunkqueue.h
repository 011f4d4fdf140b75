#pragma once
// A queue of a few chunks between two threads: the producer waits while it is
// full, the consumer while it is empty, so the work in flight, and the memory
// it takes, stays bounded whatever the size of the input.
//
// A thread woken is a thread switched to on a machine of few cores: each
// change wakes only one thread that waits for it, and a producer that found
// the queue full sleeps until it is half empty, then fills it in one go.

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
        {
            std::unique_lock lock(m_mutex);
            if (m_chunks.size() >= m_capacity)
                m_notFull.wait(lock, [this] { return m_closed || m_chunks.size() <= m_capacity / 2; });
            if (m_closed)
                return false;
            m_chunks.push_back(std::move(chunk));
        }
        m_notEmpty.notify_one();
        return true;
    }

    // The next chunk; std::nullopt once the queue is closed and empty.
    std::optional<Chunk> pop()
    {
        std::optional<Chunk> chunk;
        bool halfEmpty = false;
        {
            std::unique_lock lock(m_mutex);
            m_notEmpty.wait(lock, [this] { return m_closed || !m_chunks.empty(); });
            if (m_chunks.empty())
                return std::nullopt;
            chunk.emplace(std::move(m_chunks.front()));
            m_chunks.pop_front();
            halfEmpty = m_chunks.size() == m_capacity / 2;
        }
        if (halfEmpty)
            m_notFull.notify_one();
        return chunk;
    }

    // No more pushes: the producer has finished, or the consumer gives up.
    void close()
    {
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_notEmpty.notify_all();
        m_notFull.notify_all();
    }

private:
    const size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_notEmpty;
    std::condition_variable m_notFull;
    std::deque<Chunk> m_chunks;
    bool m_closed = false;
};

} // namespace qivaro::batch
