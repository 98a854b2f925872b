#pragma once

#include <QHash>
#include <QString>
#include <list>
#include <memory>

namespace db {

// Owns up to `capacity` values by text; past that, the one used longest ago goes (one at a time:
// a run that uses a few statements per row keeps them all while a rare one comes and goes).
template <typename T>
class LruCache {
  public:
    explicit LruCache(int capacity) : capacity_(capacity) {}

    // The value, now the most recently used; nullptr when absent.
    T* find(const QString& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, *it);
        return order_.front().value.get();
    }
    // Adds a value under a key it does not hold yet, as the most recently used.
    T& insert(const QString& key, std::unique_ptr<T> value) {
        order_.push_front(Entry{key, std::move(value)});
        index_.insert(key, order_.begin());
        while (int(order_.size()) > capacity_) {
            index_.remove(order_.back().key);
            order_.pop_back();
        }
        return *order_.front().value;
    }
    void remove(const QString& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        order_.erase(*it);
        index_.erase(it);
    }
    void clear() {
        index_.clear();
        order_.clear();
    }
    int size() const { return int(order_.size()); }

  private:
    struct Entry {
        QString key;
        std::unique_ptr<T> value;
    };
    int capacity_;
    std::list<Entry> order_;  // the most recently used first
    QHash<QString, typename std::list<Entry>::iterator> index_;
};

}  // namespace db
