#include "core/script/runstack.h"

#include <sys/mman.h>
#include <ucontext.h>

#include <cstdint>
#include <exception>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define NUVREX_SCRIPT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUVREX_SCRIPT_ASAN 1
#endif
#endif

#ifdef NUVREX_SCRIPT_ASAN
extern "C" {
void __sanitizer_start_switch_fiber(void **fake_stack_save, const void *bottom, size_t size);
void __sanitizer_finish_switch_fiber(void *fake_stack_save, const void **bottom_old, size_t *size_old);
void __asan_unpoison_memory_region(void const volatile *addr, size_t size);
}
#endif

namespace script {

namespace {

#ifdef NUVREX_SCRIPT_ASAN
// The address sanitizer's frames are larger, but it cleans up after an exception only on a
// stack used less than 64 MB deep: the script stack stays below that.
constexpr std::size_t kStackSize = std::size_t(60) << 20;
constexpr std::ptrdiff_t kReserve = std::ptrdiff_t(4) << 20;
#else
constexpr std::size_t kStackSize = std::size_t(128) << 20; // reserved, not taken
constexpr std::ptrdiff_t kReserve = std::ptrdiff_t(2) << 20; // left for host routines
#endif
constexpr std::size_t kGuard = 64 << 10; // unmapped below the stack
constexpr std::size_t kKeep = 8 << 20;   // pages kept after a run; deeper ones are given back

struct ScriptStack {
    char *area = nullptr; // the guard, then the stack
    char *bottom = nullptr;
    char *top = nullptr;
    char *lowest = nullptr; // the deepest point a run reached
    bool active = false;

    ~ScriptStack()
    {
        if (area)
            munmap(area, kStackSize + kGuard);
    }

    void reserve()
    {
        if (area)
            return;
        void *p = mmap(nullptr, kStackSize + kGuard, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        area = static_cast<char *>(p);
        mprotect(area, kGuard, PROT_NONE);
        bottom = area + kGuard;
        top = bottom + kStackSize;
        lowest = top;
    }

    // After a deep run the pages below the ones kept go back to the system.
    void release()
    {
#ifdef NUVREX_SCRIPT_ASAN
        const char *from = lowest - std::ptrdiff_t(kReserve) > bottom ? lowest - kReserve : bottom;
        __asan_unpoison_memory_region(from, std::size_t(top - from));
#endif
        if (std::size_t(top - lowest) > kKeep)
            madvise(bottom, std::size_t(top - kKeep - bottom), MADV_DONTNEED);
        lowest = top;
    }
};

thread_local ScriptStack t_stack;

struct Switch {
    const std::function<void()> *fn = nullptr;
    std::exception_ptr error;
    ucontext_t caller;
    ucontext_t callee;
    const void *callerBottom = nullptr;
    std::size_t callerSize = 0;
};

thread_local Switch *t_switch = nullptr;

void entry()
{
    Switch *s = t_switch;
#ifdef NUVREX_SCRIPT_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &s->callerBottom, &s->callerSize);
#endif
    try {
        (*s->fn)();
    } catch (...) {
        s->error = std::current_exception();
    }
#ifdef NUVREX_SCRIPT_ASAN
    __sanitizer_start_switch_fiber(nullptr, s->callerBottom, s->callerSize); // this context ends
#endif
    swapcontext(&s->callee, &s->caller);
}

} // namespace

void runOnScriptStack(const std::function<void()> &fn)
{
    if (t_stack.active) {
        fn();
        return;
    }
    t_stack.reserve();
    Switch s;
    s.fn = &fn;
    getcontext(&s.callee);
    s.callee.uc_stack.ss_sp = t_stack.bottom;
    s.callee.uc_stack.ss_size = kStackSize;
    s.callee.uc_link = nullptr;
    makecontext(&s.callee, entry, 0);
    t_switch = &s;
    t_stack.active = true;
#ifdef NUVREX_SCRIPT_ASAN
    void *fakeStack = nullptr;
    __sanitizer_start_switch_fiber(&fakeStack, t_stack.bottom, kStackSize);
#endif
    swapcontext(&s.caller, &s.callee);
#ifdef NUVREX_SCRIPT_ASAN
    __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
#endif
    t_stack.active = false;
    t_switch = nullptr;
    t_stack.release();
    if (s.error)
        std::rethrow_exception(s.error);
}

const char *stackFloor()
{
    return t_stack.active ? t_stack.bottom + kReserve : nullptr;
}

void noteStackDepth(const char *lowest)
{
    if (t_stack.active && lowest && lowest < t_stack.lowest && lowest >= t_stack.bottom)
        t_stack.lowest = const_cast<char *>(lowest);
}

} // namespace script
