#pragma once
// The catalogue knives' pictures, drawn once under each knife's sprite name.
namespace content {

void RegisterKnifeArt();

}  // namespace content
