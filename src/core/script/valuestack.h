#pragma once
// The cells of the frames a run has open, outside the C++ stack.
#include "core/script/ast.h"

#include <memory>
#include <vector>

namespace script {

// The cells of the frames being run, in blocks that never move, so a frame's cells and a var
// parameter's pointer into them stay put while deeper calls take more. Cells not taken are
// Unassigned; what a frame gives back is emptied.
class ValueStack
{
public:
    ValueStack() { m_blocks.push_back(Block(kBlock)); enter(0); }

    NUVREX_SCRIPT_HOT_MEMBER Value *take(size_t n)
    {
        if (size_t(m_end - m_top) < n)
            advance(n);
        Value *cells = m_top;
        m_top += n;
        return cells;
    }

    // The cells from the given one on go back (the last ones taken).
    NUVREX_SCRIPT_HOT_MEMBER void release(Value *from)
    {
        while (from < m_start || from > m_top) // taken in an earlier block
            retreat();
        for (Value *v = from; v < m_top; ++v)
            v->clear();
        m_top = from;
    }

private:
    static constexpr size_t kBlock = 4096;
    struct Block {
        explicit Block(size_t n) : values(new Value[n]), size(n) {}
        std::unique_ptr<Value[]> values;
        size_t size;
        Value *top = nullptr; // where the block stood when the next one was entered
    };

    void enter(size_t block)
    {
        m_block = block;
        m_start = m_blocks[block].values.get();
        m_top = m_start;
        m_end = m_start + m_blocks[block].size;
    }

    void advance(size_t n)
    {
        m_blocks[m_block].top = m_top;
        const size_t next = m_block + 1;
        if (next == m_blocks.size())
            m_blocks.push_back(Block(std::max(n, kBlock)));
        else if (m_blocks[next].size < n)
            m_blocks[next] = Block(n);
        enter(next);
    }

    void retreat()
    {
        for (Value *v = m_start; v < m_top; ++v)
            if (!v->isUnassigned())
                *v = Value();
        Value *const top = m_blocks[m_block - 1].top;
        enter(m_block - 1);
        m_top = top;
    }

    std::vector<Block> m_blocks;
    size_t m_block = 0;
    Value *m_start = nullptr;
    Value *m_top = nullptr;
    Value *m_end = nullptr;
};

// The cells of one call, given back when it returns.
class FrameCells
{
public:
    NUVREX_SCRIPT_HOT_MEMBER FrameCells(ValueStack &stack, const ast::Routine &r) : m_stack(stack)
    {
        m_cells = stack.take(size_t(r.frameSize));
        for (int k : r.startCells) // the cells are taken empty
            new (&m_cells[k]) Value(r.frame[size_t(k)]);
    }
    NUVREX_SCRIPT_HOT_MEMBER ~FrameCells() { m_stack.release(m_cells); }
    Value *get() const { return m_cells; }

private:
    ValueStack &m_stack;
    Value *m_cells;
};

} // namespace script
