/*
 * Wraps the system's standard accessible object for a control in order to report a different role
 * for the control itself. answer() creates the standard object, puts a wrapper around it and turns
 * the wrapper into the result of the window message. From then on clients call the wrapper, which
 * passes nearly everything on unchanged and keeps its own reference count. It holds one reference
 * to the standard object and gives it up when its own count reaches zero.
 */
#include "accessiblecontrol.h"

namespace juliacatalogue {

namespace {

// IAccessible's interface id, {618736E0-3C3D-11CF-810C-00AA00389B71}. The
// import library's IID_IAccessible is no GUID but a thunk into oleacc.dll.
constexpr GUID AccessibleId = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
// IUnknown and IDispatch are the bases of IAccessible, so QueryInterface() must know their ids as
// well.
constexpr GUID UnknownId = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID DispatchId = {0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// True when the variant means the control and not one of its child elements. The type is tested
// first, because lVal has a meaning only for VT_I4.
bool self(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

} // namespace

LRESULT AccessibleControl::answer(HWND control, LONG role, WPARAM wParam, LPARAM lParam)
{
    // Object ids are 32-bit and OBJID_CLIENT is negative, 0xFFFFFFFC. The cast drops the upper
    // half of a 64-bit lParam, which might not be sign-extended and would then compare unequal.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return 0;
    IAccessible *standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, AccessibleId, reinterpret_cast<void **>(&standard)))
        || !standard)
        return 0;
    // The wrapper takes over the reference to the standard object, so it is not released here.
    auto *object = new AccessibleControl(standard, role);
    const LRESULT result = LresultFromObject(AccessibleId, wParam, object);
    // Gives up the reference from creation. After a success LresultFromObject keeps the object
    // alive for the client; after a failure this call destroys it, and the error code is still
    // returned.
    object->Release();
    return result;
}

AccessibleControl::~AccessibleControl()
{
    m_standard->Release();
}

HRESULT AccessibleControl::QueryInterface(REFIID riid, void **object)
{
    if (!object)
        return E_POINTER;
    // These three ids must lead to the wrapper: a client handed the standard object instead would
    // see the standard role.
    if (IsEqualGUID(riid, UnknownId) || IsEqualGUID(riid, DispatchId) || IsEqualGUID(riid, AccessibleId)) {
        *object = static_cast<IAccessible *>(this);
        // Each pointer handed out carries a reference, which the client gives back with Release().
        AddRef();
        return S_OK;
    }
    // Whatever else the system's object offers (IEnumVARIANT, IOleWindow).
    return m_standard->QueryInterface(riid, object);
}

ULONG AccessibleControl::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

ULONG AccessibleControl::Release()
{
    // The count is kept in a local variable because the member no longer exists after the delete.
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT AccessibleControl::GetTypeInfoCount(UINT *count)
{
    return m_standard->GetTypeInfoCount(count);
}

HRESULT AccessibleControl::GetTypeInfo(UINT index, LCID locale, ITypeInfo **info)
{
    return m_standard->GetTypeInfo(index, locale, info);
}

HRESULT AccessibleControl::GetIDsOfNames(REFIID riid, LPOLESTR *names, UINT count, LCID locale, DISPID *ids)
{
    return m_standard->GetIDsOfNames(riid, names, count, locale, ids);
}

HRESULT AccessibleControl::Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS *parameters,
                                  VARIANT *result, EXCEPINFO *exception, UINT *argumentError)
{
    return m_standard->Invoke(id, riid, locale, flags, parameters, result, exception, argumentError);
}

HRESULT AccessibleControl::get_accParent(IDispatch **parent)
{
    return m_standard->get_accParent(parent);
}

HRESULT AccessibleControl::get_accChildCount(LONG *count)
{
    return m_standard->get_accChildCount(count);
}

HRESULT AccessibleControl::get_accChild(VARIANT child, IDispatch **object)
{
    return m_standard->get_accChild(child, object);
}

HRESULT AccessibleControl::get_accName(VARIANT child, BSTR *name)
{
    return m_standard->get_accName(child, name);
}

HRESULT AccessibleControl::get_accValue(VARIANT child, BSTR *value)
{
    return m_standard->get_accValue(child, value);
}

HRESULT AccessibleControl::get_accDescription(VARIANT child, BSTR *description)
{
    return m_standard->get_accDescription(child, description);
}

// The one property answered here. Child elements keep the role the standard object gives them.
HRESULT AccessibleControl::get_accRole(VARIANT child, VARIANT *role)
{
    if (!self(child))
        return m_standard->get_accRole(child, role);
    // Needed on this path because the method writes through the pointer itself.
    if (!role)
        return E_POINTER;
    // The type tells the reader which member of the variant holds the value, so both must be set.
    role->vt = VT_I4;
    role->lVal = m_role;
    return S_OK;
}

// The state remains the standard object's, so replacing the role does not alter the states
// reported with it.
HRESULT AccessibleControl::get_accState(VARIANT child, VARIANT *state)
{
    return m_standard->get_accState(child, state);
}

HRESULT AccessibleControl::get_accHelp(VARIANT child, BSTR *help)
{
    return m_standard->get_accHelp(child, help);
}

HRESULT AccessibleControl::get_accHelpTopic(BSTR *file, VARIANT child, LONG *topic)
{
    return m_standard->get_accHelpTopic(file, child, topic);
}

HRESULT AccessibleControl::get_accKeyboardShortcut(VARIANT child, BSTR *shortcut)
{
    return m_standard->get_accKeyboardShortcut(child, shortcut);
}

HRESULT AccessibleControl::get_accFocus(VARIANT *child)
{
    return m_standard->get_accFocus(child);
}

HRESULT AccessibleControl::get_accSelection(VARIANT *children)
{
    return m_standard->get_accSelection(children);
}

HRESULT AccessibleControl::get_accDefaultAction(VARIANT child, BSTR *action)
{
    return m_standard->get_accDefaultAction(child, action);
}

HRESULT AccessibleControl::accSelect(LONG flags, VARIANT child)
{
    return m_standard->accSelect(flags, child);
}

HRESULT AccessibleControl::accLocation(LONG *left, LONG *top, LONG *width, LONG *height, VARIANT child)
{
    return m_standard->accLocation(left, top, width, height, child);
}

HRESULT AccessibleControl::accNavigate(LONG direction, VARIANT start, VARIANT *end)
{
    return m_standard->accNavigate(direction, start, end);
}

HRESULT AccessibleControl::accHitTest(LONG left, LONG top, VARIANT *child)
{
    return m_standard->accHitTest(left, top, child);
}

// Carried out by the same object that names the action in get_accDefaultAction(), so the name and
// the deed stay matched. To change one, change both.
HRESULT AccessibleControl::accDoDefaultAction(VARIANT child)
{
    return m_standard->accDoDefaultAction(child);
}

HRESULT AccessibleControl::put_accName(VARIANT child, BSTR name)
{
    return m_standard->put_accName(child, name);
}

// As in the other forwarded calls, the standard object's result code goes back as it is, a refusal
// included.
HRESULT AccessibleControl::put_accValue(VARIANT child, BSTR value)
{
    return m_standard->put_accValue(child, value);
}

} // namespace juliacatalogue
