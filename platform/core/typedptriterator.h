// The iterator of the typed pointer collections (CTypedPtrArray, CTypedPtrList): it walks
// the collection underneath and hands out each stored pointer cast to the collection's
// type. It hands the pointer out by value, since over CObArray and CObList the cast may
// move the address and there is no stored TYPE to refer to: write `for (CFoo* p : list)`.
#pragma once

#include <cstddef>
#include <iterator>

template <class BASE_ITERATOR, class TYPE>
class CTypedPtrIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TYPE;
    using difference_type = std::ptrdiff_t;
    using reference = TYPE;
    using pointer = void;

    CTypedPtrIterator() = default;
    explicit CTypedPtrIterator(BASE_ITERATOR it) : m_it(it) {}

    TYPE operator*() const { return static_cast<TYPE>(*m_it); }
    CTypedPtrIterator& operator++()
    {
        ++m_it;
        return *this;
    }
    CTypedPtrIterator operator++(int)
    {
        CTypedPtrIterator old = *this;
        ++m_it;
        return old;
    }
    bool operator==(const CTypedPtrIterator&) const = default;

private:
    BASE_ITERATOR m_it{};
};
