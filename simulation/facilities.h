#pragma once
// Facility records of the special buildings and the labels.

// New-city reset of the label layer, the labels, the facility records and
// the thing table's types and headings.
void ResetLabelsAndFacilities();

// The yearly update of every facility record, run at the budget's year end.
void UpdateFacilities();
