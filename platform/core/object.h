// The class library's object base: run-time class information, dynamic creation by class
// name, and the declaration macros of serializable classes.
//
// Archives write a class by its name and schema and create it again by name while loading
// (platform/core/archive.h), so every class created that way registers its CRuntimeClass at
// start-up through IMPLEMENT_SERIAL or IMPLEMENT_DYNCREATE. A static library holding such
// classes must be linked whole (see docs/architecture.md), because nothing else refers to the
// registration objects.
#pragma once

#include "platform/core/types.h"

#include <type_traits>

class CArchive;
class CObject;
class CDumpContext;

// A schema ORed with this flag lets a class read every older schema of itself: the archive
// accepts any stored schema and hands it out through CArchive::GetObjectSchema.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;
// The schema of classes that are not serializable (DYNAMIC and DYNCREATE ones).
constexpr UINT NON_SERIAL_SCHEMA = 0xFFFF;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    // Link of the registry of classes that can be found by name; set by registration.
    CRuntimeClass* m_pNextClass;

    // A new object of the class, or NULL when the class has no creation function or memory
    // ran out.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // The registered class with exactly this name, or NULL.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);

    // The archive form of a class reference: WORD schema, WORD name length, the name's bytes.
    void Store(CArchive& ar) const;
    // Reads that form and finds the class by name; NULL for an unknown or over-long name.
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Registers a class for FromName while it lives; IMPLEMENT_SERIAL and IMPLEMENT_DYNCREATE
// define one per class at namespace scope.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
    ~AFX_CLASSINIT();
    AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
    AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;

    CRuntimeClass* m_pClass;
};

// The root of every serializable class. Its virtual operations are exactly these five, in
// this order; classes of the program add theirs after them.
class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass();
    // The class whose run-time class GetThisClass describes; every DECLARE_DYNAMIC redefines
    // it, so templates can tell a class with its own run-time class from one that inherits it.
    using RuntimeSelf = CObject;

protected:
    CObject() = default;

private:
    // As in the class library, objects are not copied unless a class says how.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

namespace platform {
// TRUE when T declares its own run-time class (DECLARE_DYNAMIC and its relatives).
template <class T>
constexpr bool HasOwnRuntimeClass = std::is_same_v<typename std::remove_cv_t<T>::RuntimeSelf, std::remove_cv_t<T>>;
} // namespace platform

// Diagnostic output of Dump; it goes to the trace channel (debug.h).
class CDumpContext {
public:
    CDumpContext() = default;
    CDumpContext(const CDumpContext&) = delete;
    CDumpContext& operator=(const CDumpContext&) = delete;

    int GetDepth() const { return m_nDepth; }
    void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }

    CDumpContext& operator<<(LPCSTR lpsz);
    CDumpContext& operator<<(const void* lp);
    CDumpContext& operator<<(const CObject* pOb);
    CDumpContext& operator<<(const CObject& ob);
    CDumpContext& operator<<(BYTE by);
    CDumpContext& operator<<(WORD w);
    CDumpContext& operator<<(int n);
    CDumpContext& operator<<(UINT u);
    CDumpContext& operator<<(double d);
    void Flush() {}

private:
    int m_nDepth = 0;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                                  \
public:                                                                              \
    static CRuntimeClass class##class_name;                                          \
    [[maybe_unused]] static CRuntimeClass* GetThisClass();                           \
    CRuntimeClass* GetRuntimeClass() const override;                                 \
    using RuntimeSelf = class_name;

#define DECLARE_DYNCREATE(class_name)                                                \
    DECLARE_DYNAMIC(class_name)                                                      \
    static CObject* CreateObject();

// Typed reading (`ar >> pLayer`) is the template operator in archive.h, so the serial form
// needs nothing beyond dynamic creation.
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// The class record is constant-initialized (no constructor runs), so registration and base
// lookups work whatever order the libraries start in.
#define VELLUMET_RUNTIME_CLASS_RECORD(class_name, base_class_name, wSchema, pfnNew)  \
    CRuntimeClass class_name::class##class_name = {                                  \
        #class_name, static_cast<int>(sizeof(class_name)), (wSchema), (pfnNew),      \
        &base_class_name::class##base_class_name, nullptr};                          \
    CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; } \
    CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                               \
    VELLUMET_RUNTIME_CLASS_RECORD(class_name, base_class_name, NON_SERIAL_SCHEMA, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                             \
    CObject* class_name::CreateObject() { return new class_name; }                   \
    VELLUMET_RUNTIME_CLASS_RECORD(class_name, base_class_name, NON_SERIAL_SCHEMA,    \
                                  &class_name::CreateObject)                         \
    static const AFX_CLASSINIT vellumetClassInit_##class_name(&class_name::class##class_name);

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                       \
    CObject* class_name::CreateObject() { return new class_name; }                   \
    VELLUMET_RUNTIME_CLASS_RECORD(class_name, base_class_name, (wSchema),            \
                                  &class_name::CreateObject)                         \
    static const AFX_CLASSINIT vellumetClassInit_##class_name(&class_name::class##class_name);
