#pragma once
// The events of the grid views for the event table (script::setEvent): OnFilterBeforeChange,
// OnFilterChanged, OnSortingChanged, OnFocusedRecordChanged (args: row), OnFocusedItemChanged
// (args: column), OnCellDblClick (args: row, column). Registered once; every view does it.
namespace core::grid {

void registerGridEvents();

} // namespace core::grid
