#pragma once

namespace engine {

// Reference-counted base. Objects start with a count of 1; `autorelease` hands that reference to the
// current pool, which releases it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned m_referenceCount = 1;
};

template <class T>
inline void safeRetain(T* p) { if (p) p->retain(); }
template <class T>
inline void safeRelease(T* p) { if (p) p->release(); }

// Replaces *slot with value, retaining the new and releasing the old.
template <class T>
inline void assignRetained(T*& slot, T* value) {
    if (slot == value) return;
    safeRetain(value);
    safeRelease(slot);
    slot = value;
}

} // namespace engine
