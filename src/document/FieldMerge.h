#pragma once

// One field of two copies that meet (TakeChanges): `into` takes what `changed` holds when it
// differs from `base`, the value both held when they last met, and keeps its own otherwise.
template<typename T>
void TakeField(T &into, const T &base, const T &changed)
{
    if (!(changed == base))
        into = changed;
}
