#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// The older, name-based notifications. An observer is a target (any pointer, not retained), a name, an
// optional object filter and a callback that receives the posted object. A post reaches, in the order
// they were added, the observers of its name whose filter is null, is the posted object, or when the
// posted object is null. Observers may add or remove observers (themselves included) while a post runs:
// a removed one is not called again, an added one is called from the next post.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    static void destroyInstance();

    // False when the same target already observes the name with the same filter.
    bool addObserver(const void* target, Callback callback, const std::string& name, Ref* object = nullptr);
    void removeObserver(const void* target, const std::string& name);
    // Returns how many observers went.
    int removeAllObservers(const void* target);
    // The posted object is retained while the post runs.
    void postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(const void* target, const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Ref* object;
        Callback callback;
        bool alive = true;
    };

    NotificationCenter() = default;

    std::vector<std::shared_ptr<Observer>> m_observers;

    static NotificationCenter* s_instance;
};

} // namespace engine
