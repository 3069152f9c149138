/*
 * Numbers the node kinds that KXLayerJson::createJsonNodeByType switches on; its base version
 * returns null for None, ImageView, Particle, LayerJson and TiledMap.
 */
#pragma once

// The node kinds of layout files.
enum JsonNodeType {
    JsonNodeType_None = 0,
    JsonNodeType_Layer = 1,
    JsonNodeType_Sprite = 2,
    JsonNodeType_Button = 3,
    JsonNodeType_Label = 4,
    JsonNodeType_Skeleton = 5,
    JsonNodeType_BMFontLabel = 6,
    JsonNodeType_ScrollView = 7,
    JsonNodeType_ListView = 8,
    JsonNodeType_PageView = 9,
    JsonNodeType_ImageView = 10,
    JsonNodeType_Particle = 11,
    JsonNodeType_LayerJson = 12,
    JsonNodeType_TiledMap = 13,
};
