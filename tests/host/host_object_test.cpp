// The parser objects as COM objects: creation through the library's class factories,
// QueryInterface answers and object identity, reference counts, aggregation, the
// module lock count, and the fourteen listener and processor accessors.

#include "HostObjects.hpp"

#include <gtest/gtest.h>

namespace {

// Casts the address of a typed pointer variable to the void** that COM out-parameters take.
void** out(void* p) { return reinterpret_cast<void**>(p); }

ComPtr<IClassFactory> factoryOf(const CLSID& clsid)
{
    ComPtr<IClassFactory> factory;
    // A failure here is recorded, but the function still returns, possibly with a null factory.
    EXPECT_EQ(S_OK, Library::instance().getClassObject(clsid, IID_IClassFactory, out(&factory)));
    return factory;
}

// For each class, QueryInterface for its dialect interface, IVxSQLParser, IVxLanguageParser and
// IUnknown must all succeed with the same pointer. IUnknown asked from each one must give the same
// identity, and every pointer obtained is released to balance the counts.
TEST(ParserObjectTest, EveryClassAnswersItsThreeInterfacesAndIUnknownWithOneIdentity)
{
    for (const ParserClass& cls : parserClasses()) {
        SCOPED_TRACE(cls.name);
        ComPtr<IVxSQLParser> parser = createParser(cls);
        ASSERT_TRUE(parser);
        IUnknown* identity = nullptr;
        ASSERT_EQ(S_OK, parser->QueryInterface(IID_IUnknown, out(&identity)));
        for (const IID* iid : {&cls.dialectInterface, &IID_IVxSQLParser, &IID_IVxLanguageParser, &IID_IUnknown}) {
            void* itf = nullptr;
            ASSERT_EQ(S_OK, parser->QueryInterface(*iid, &itf));
            // All interfaces share one virtual table, so one pointer.
            EXPECT_EQ(static_cast<void*>(parser.get()), itf);
            IUnknown* again = nullptr;
            ASSERT_EQ(S_OK, static_cast<IUnknown*>(itf)->QueryInterface(IID_IUnknown, out(&again)));
            EXPECT_EQ(identity, again);
            again->Release();
            static_cast<IUnknown*>(itf)->Release();
        }
        identity->Release();
    }
}

TEST(ParserObjectTest, OtherInterfacesAreRefused)
{
    ComPtr<IVxSQLParser> parser = createParser(parserClasses()[0]);
    // Refused here: another dialect's interface, a callback interface, IClassFactory and
    // GUID_NULL.
    for (const IID* iid : {&IID_IVxDB28Parser, &IID_IVxTokenProcessor, &IID_IClassFactory, &GUID_NULL}) {
        // Preset to a non-null value, so the check below sees the refusal write null.
        void* itf = reinterpret_cast<void*>(1);
        EXPECT_EQ(E_NOINTERFACE, parser->QueryInterface(*iid, &itf));
        EXPECT_EQ(nullptr, itf);
    }
    EXPECT_EQ(E_POINTER, parser->QueryInterface(IID_IUnknown, nullptr));
}

// Creation leaves 1. AddRef returns 2, and QueryInterface adds one more for 3. The two Releases
// return 2 and 1, and the ComPtr's own release then ends the object.
TEST(ParserObjectTest, ReferenceCountsRiseAndFallWithAddRefReleaseAndQueryInterface)
{
    ComPtr<IVxSQLParser> parser = createParser(parserClasses()[1]);
    EXPECT_EQ(1u, refCount(parser.get()));
    EXPECT_EQ(2u, parser->AddRef());
    IVxLanguageParser* base = nullptr;
    ASSERT_EQ(S_OK, parser->QueryInterface(IID_IVxLanguageParser, out(&base)));
    EXPECT_EQ(3u, refCount(parser.get()));
    EXPECT_EQ(2u, base->Release());
    EXPECT_EQ(1u, parser->Release());
}

// Unloading is allowed only while no object, class object or server lock is left. A lock taken
// through the factory outlives that factory's release, and is undone through a second reference to
// the class object.
TEST(ParserObjectTest, ModuleCanUnloadOnlyWhenNoObjectOrLockIsLeft)
{
    Library& library = Library::instance();
    ASSERT_EQ(S_OK, library.canUnloadNow());
    {
        ComPtr<IVxSQLParser> parser = createParser(parserClasses()[2]);
        EXPECT_EQ(S_FALSE, library.canUnloadNow());
    }
    EXPECT_EQ(S_OK, library.canUnloadNow());
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, library.getClassObject(CLSID_VxDB28Parser, IID_IClassFactory, out(&factory)));
    EXPECT_EQ(S_FALSE, library.canUnloadNow()) << "a host holding a factory";
    factory->LockServer(TRUE);
    factory->Release();
    EXPECT_EQ(S_FALSE, library.canUnloadNow()) << "a server lock";
    ASSERT_EQ(S_OK, library.getClassObject(CLSID_VxDB28Parser, IID_IUnknown, out(&factory)));
    factory->LockServer(FALSE);
    factory->Release();
    EXPECT_EQ(S_OK, library.canUnloadNow());
}

TEST(ParserObjectTest, ClassObjectsForUnknownClassesAndInterfacesAreRefused)
{
    Library& library = Library::instance();
    void* p = reinterpret_cast<void*>(1);
    // An interface id passed as the class id is an unknown class; that refusal also nulls the out
    // pointer.
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, library.getClassObject(IID_IVxSQLParser, IID_IClassFactory, &p));
    EXPECT_EQ(nullptr, p);
    EXPECT_EQ(E_NOINTERFACE, library.getClassObject(CLSID_VxDB26Parser, IID_IVxSQLParser, &p));
    EXPECT_EQ(E_POINTER, library.getClassObject(CLSID_VxDB26Parser, IID_IClassFactory, nullptr));
    ComPtr<IClassFactory> factory = factoryOf(CLSID_VxDB26Parser);
    // The factory refuses to create an object for another dialect's interface.
    EXPECT_EQ(E_NOINTERFACE, factory->CreateInstance(nullptr, IID_IVxDB28Parser, &p));
    EXPECT_EQ(S_FALSE, Library::instance().canUnloadNow()) << "the held factory locks the module";
}

// A minimal outer object that aggregates a parser and exposes its interfaces as its own.
class Outer : public IUnknown {
public:
    // Answers IUnknown itself and forwards every other request to the inner object's IUnknown.
    // Under COM aggregation rules, that returns interfaces whose reference counts go to this
    // object.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        return inner->QueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Release only counts down and never deletes, since the test keeps the object on the stack.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    IUnknown* inner = nullptr;
    ULONG refs = 1;
};

// Under aggregation, asking for anything but IUnknown is refused with a null result. Asked for
// IUnknown, the inner object's interfaces must count on the outer, give the outer as their
// identity, and still work. Releasing the inner object's own IUnknown must then take its count to
// 0.
TEST(ParserObjectTest, AggregatedObjectDelegatesToItsOuterObject)
{
    ComPtr<IClassFactory> factory = factoryOf(CLSID_VxDB272Parser);
    Outer outer;
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(CLASS_E_NOAGGREGATION, factory->CreateInstance(&outer, IID_IVxSQLParser, &p));
    EXPECT_EQ(nullptr, p);
    ASSERT_EQ(S_OK, factory->CreateInstance(&outer, IID_IUnknown, out(&outer.inner)));

    IVxSQLParser* parser = nullptr;
    ASSERT_EQ(S_OK, outer.QueryInterface(IID_IVxDB272Parser, out(&parser)));
    EXPECT_EQ(2u, outer.refs) << "an interface of the inner object counts on the outer";
    IUnknown* identity = nullptr;
    ASSERT_EQ(S_OK, parser->QueryInterface(IID_IUnknown, out(&identity)));
    EXPECT_EQ(static_cast<IUnknown*>(&outer), identity);
    identity->Release();
    VARIANT_BOOL yes = 0;
    EXPECT_EQ(S_OK, parser->RemovePrecedingComments(&yes));
    parser->Release();
    EXPECT_EQ(1u, outer.refs);

    // The inner object is still alive, so the module cannot unload yet.
    EXPECT_EQ(S_FALSE, Library::instance().canUnloadNow());
    EXPECT_EQ(0u, outer.inner->Release()) << "the outer object's reference ends the inner one";
}

// ---- Accessors ----

// Runs Set/Get/replace/clear for one accessor pair.
template <class T, class Owner, class Interface>
void checkAccessorPair(IVxSQLParser* parser, HRESULT (STDMETHODCALLTYPE Owner::*get)(Interface**),
                       HRESULT (STDMETHODCALLTYPE Owner::*set)(Interface*))
{
    // T must expose a public refs count that starts at 1 after make<T>(). Each object starts with
    // that single reference, so each rise in the checks below is the parser's.
    ComPtr<T> first = make<T>(), second = make<T>();
    // Preset to a non-null value, so the check shows that Get writes null when nothing is set.
    Interface* got = reinterpret_cast<Interface*>(1);
    ASSERT_EQ(S_OK, (parser->*get)(&got));
    EXPECT_EQ(nullptr, got) << "nothing set yet";

    ASSERT_EQ(S_OK, (parser->*set)(first.get()));
    EXPECT_EQ(2u, first->refs) << "the object holds a reference";
    ASSERT_EQ(S_OK, (parser->*get)(&got));
    EXPECT_EQ(static_cast<Interface*>(first.get()), got);
    EXPECT_EQ(3u, first->refs) << "Get hands out a reference";
    got->Release();

    ASSERT_EQ(S_OK, (parser->*set)(second.get()));
    EXPECT_EQ(1u, first->refs) << "the replaced object is released";
    EXPECT_EQ(2u, second->refs);
    // Setting the object already held must not take a second reference.
    ASSERT_EQ(S_OK, (parser->*set)(second.get()));
    EXPECT_EQ(2u, second->refs) << "setting the same object again keeps one reference";

    EXPECT_EQ(E_POINTER, (parser->*get)(nullptr)) << "the hub's failure is passed through";

    // Setting null releases the held object and makes Get answer null again.
    ASSERT_EQ(S_OK, (parser->*set)(nullptr));
    EXPECT_EQ(1u, second->refs);
    ASSERT_EQ(S_OK, (parser->*get)(&got));
    EXPECT_EQ(nullptr, got);

    // Everything held goes with the object.
    ASSERT_EQ(S_OK, (parser->*set)(first.get()));
    EXPECT_EQ(2u, first->refs);
}

// Runs the check for all seven Get/Set pairs on every class. Then sets `keep` and releases the
// parser, which must drop `keep` back to its own single reference.
TEST(ParserObjectTest, AccessorsHoldReplaceAndReleaseEachCallbackObject)
{
    for (const ParserClass& cls : parserClasses()) {
        SCOPED_TRACE(cls.name);
        ComPtr<IVxSQLParser> parser = createParser(cls);
        ComPtr<HostErrorListener> keep = make<HostErrorListener>();
        IVxSQLParser* p = parser.get();
        checkAccessorPair<HostErrorListener>(p, &IVxSQLParser::GetErrorListener, &IVxSQLParser::SetErrorListener);
        checkAccessorPair<HostStateFilter>(p, &IVxSQLParser::GetStateFilter, &IVxSQLParser::SetStateFilter);
        checkAccessorPair<HostStateListener>(p, &IVxSQLParser::GetStateListener, &IVxSQLParser::SetStateListener);
        checkAccessorPair<HostTokenFilter>(p, &IVxSQLParser::GetTokenFilter, &IVxSQLParser::SetTokenFilter);
        checkAccessorPair<HostTokenProcessor>(p, &IVxSQLParser::GetTokenProcessor, &IVxSQLParser::SetTokenProcessor);
        checkAccessorPair<HostBreakdownProcessor>(p, &IVxSQLParser::GetBreakdownProcessor,
                                                  &IVxSQLParser::SetBreakdownProcessor);
        checkAccessorPair<HostSuggestionProcessor>(p, &IVxSQLParser::GetSuggestionProcessor,
                                                   &IVxSQLParser::SetSuggestionProcessor);
        ASSERT_EQ(S_OK, parser->SetErrorListener(keep.get()));
        EXPECT_EQ(2u, keep->refs);
        // Assigning an empty pointer releases the only reference to the object, which ends it.
        parser = ComPtr<IVxSQLParser>();
        EXPECT_EQ(1u, keep->refs) << "released when the object goes";
    }
}

}  // namespace
