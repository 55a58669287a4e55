/*
 * Declares the call that makes the workshop windows openable by name.
 */
#pragma once
void register_workshop_windows();
